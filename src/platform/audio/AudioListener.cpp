// The listener pause, on the shared mixer.
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioOutput.h"
#include "platform/audio/Mixer.h"

void AudioListener::SetPause(bool paused) {
  AudioOutput::Current().CatchUp();
  Mixer::Shared().SetPaused(paused);
}

bool AudioListener::pause() { return Mixer::Shared().paused(); }
