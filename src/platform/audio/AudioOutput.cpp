// The installed output and the silent catch-up rendering.
#include "platform/audio/AudioOutput.h"

#include <cmath>
#include <stdexcept>

#include "platform/audio/Mixer.h"
#include "platform/time/Time.h"

namespace {
AudioOutput*& Installed() {
  static AudioOutput* installed = nullptr;
  return installed;
}
}  // namespace

AudioOutput::~AudioOutput() {
  if (Installed() == this) Installed() = nullptr;
}

AudioOutput& AudioOutput::Current() {
  if (!Installed()) throw std::logic_error("no audio output is installed: nothing could be played");
  return *Installed();
}

void AudioOutput::Install(AudioOutput* output) { Installed() = output; }

void AudioOutput::CatchUp() {
  Mixer& mixer = Mixer::Shared();
  const long long target = std::llround(Time::unscaledTime() * mixer.outputRate());
  // The clock went back (a new run in the same process): count on from there.
  if (target > skippedFrames) mixer.Skip(target - skippedFrames);
  skippedFrames = target;
}
