// AudioRecorder: the output of headless runs. It makes no sound; it keeps the recent plays and
// stops in order with the game frame and time they happened on, so tests and scripted runs can
// tell what the player would have heard. Voices still move on with the game clock (see
// AudioOutput), so a clip that ends reports not playing at the same game time as on a device.
//
// The record is a ring of the last `capacity` events, so a long run keeps its memory flat;
// Dropped() counts the older events it let go.
#pragma once

#include <cstddef>
#include <deque>
#include <string>

#include "platform/audio/AudioOutput.h"

class AudioRecorder : public AudioOutput {
 public:
  static constexpr std::size_t DefaultCapacity = 1024;

  explicit AudioRecorder(std::size_t capacity = DefaultCapacity) : capacity(capacity) {}

  void Heard(const AudioEvent& event) override;

  // The kept events, oldest first.
  const std::deque<AudioEvent>& Events() const { return events; }
  // Events heard but no longer kept.
  long Dropped() const { return dropped; }
  // How often `clip` was started (by Play or as a one-shot) among the kept events.
  int CountPlays(const std::string& clip) const;
  void Clear() {
    events.clear();
    dropped = 0;
  }

 private:
  std::size_t capacity;
  std::deque<AudioEvent> events;
  long dropped = 0;
};
