// AudioRecorder: the output of headless runs. It makes no sound; it keeps every play and stop
// in order with the game frame and time it happened on, so tests and scripted runs can tell
// what the player would have heard. Voices still move on with the game clock (see AudioOutput),
// so a clip that ends reports not playing at the same game time as on a device.
#pragma once

#include <string>
#include <vector>

#include "platform/audio/AudioOutput.h"

class AudioRecorder : public AudioOutput {
 public:
  void Heard(const AudioEvent& event) override { events.push_back(event); }

  const std::vector<AudioEvent>& Events() const { return events; }
  // How often `clip` was started (by Play or as a one-shot).
  int CountPlays(const std::string& clip) const;
  void Clear() { events.clear(); }

 private:
  std::vector<AudioEvent> events;
};
