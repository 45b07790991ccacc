// SdlAudio: the desktop's audio output. It opens the default playback device (44.1 kHz
// stereo float; SDL converts to whatever the device wants) and its callback pulls every buffer
// from the shared mixer on SDL's audio thread. Without a device the game runs silently: this
// says so once in the log and falls back to the silent output's clock-driven voices.
// The run installs it as the current output; destroying it closes the device.
// Without `driverMessages` the sound library's own lines on standard error are left out.
#pragma once

#include <cstdint>

#include "platform/audio/AudioOutput.h"

struct SdlLibrary;

class SdlAudio final : public AudioOutput {
 public:
  explicit SdlAudio(bool driverMessages = false);
  ~SdlAudio() override;

  void CatchUp() override;
  bool hasDevice() const { return device != 0; }

 private:
  const SdlLibrary* sdl = nullptr;
  uint32_t device = 0;
};
