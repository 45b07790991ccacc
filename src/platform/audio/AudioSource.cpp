// Audio sources on the shared mixer: lazy channels, field syncing, play and stop reports.
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/audio/AudioFields.h"
#include "platform/audio/Mixer.h"
#include "platform/time/Time.h"

// Carries a source's plain fields to one mixer channel, which is opened by the first play. Play,
// PlayOneShot, Stop and LateUpdate go through Sync, which first moves the mixer on to the game
// clock and then sends just the fields that differ from what was sent last. A play is reported to
// the installed output only once the mixer has accepted it.
GRILLORY_REGISTER(AudioSource, Behaviour) {
  type.Field("clip", &AudioSource::clip);
  type.Field("volume", &AudioSource::volume);
  type.Field("mute", &AudioSource::mute);
  type.Field("loop", &AudioSource::loop);
  type.Field("playOnAwake", &AudioSource::playOnAwake);
  type.Method("Play", &AudioSource::Play);
  type.Method("Stop", &AudioSource::Stop);
}

AudioSource::~AudioSource() {
  if (channel != Mixer::noSource) Mixer::Shared().CloseSource(channel);
}

void AudioSource::Play() {
  if (!CanPlay("Play") || !clip) return;
  Mixer* mixer = Sync();
  if (!mixer) return;
  playedClip = clip;
  sentLoop = loop;
  if (mixer->Play(channel, clip, loop)) Tell(AudioEvent::Play, clip->name(), 1);
}

void AudioSource::Stop() {
  if (channel == Mixer::noSource) return;
  // Asked before the stop is sent, because stopping makes the mixer forget the clip's voice. A
  // true answer also means playedClip is set and equals clip, so Sync leaves it in place for the
  // report below.
  const bool wasPlaying = isPlaying();
  Sync()->Stop(channel);
  if (wasPlaying) Tell(AudioEvent::Stop, playedClip->name(), 1);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
  if (!oneShot || !CanPlay("PlayOneShot")) return;
  Mixer* mixer = Sync();
  if (mixer && mixer->PlayOneShot(channel, oneShot, volumeScale))
    Tell(AudioEvent::OneShot, oneShot->name(), volumeScale);
}

bool AudioSource::isPlaying() const {
  // After a change of clip this is false at once, even before the next Sync has stopped the old
  // clip.
  if (channel == Mixer::noSource || !playedClip || playedClip != clip) return false;
  AudioOutput::Current().CatchUp();
  return Mixer::Shared().IsPlaying(channel);
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::LateUpdate() {
  if (channel != Mixer::noSource) Sync();
}

Mixer* AudioSource::Sync() {
  AudioOutput::Current().CatchUp();
  Mixer& mixer = Mixer::Shared();
  if (channel == Mixer::noSource) {
    channel = mixer.OpenSource();
    if (channel == Mixer::noSource) {
      Log::Error("audio: no free channel for the source on '" + node().Path() + "'; it stays silent");
      return nullptr;
    }
    // Matches the gain of 1 that OpenSource sends, so a source at volume 1 needs no further
    // command and one at 0.5 gets it just below.
    sentGain = 1;
    sentLoop = false;
  }
  if (Gain() != sentGain) mixer.SetGain(channel, sentGain = Gain());
  if (loop != sentLoop) mixer.SetLoop(channel, sentLoop = loop);
  if (playedClip && playedClip != clip) {
    // Ends the voice Play started and leaves the source's one-shots sounding.
    mixer.StopClip(channel);
    playedClip = nullptr;
  }
  return &mixer;
}

bool AudioSource::CanPlay(const char* operation) const {
  if (isActiveAndEnabled()) return true;
  Log::Warning(std::string("audio: ") + operation + " on the disabled or inactive source on '" + node().Path() +
               "' plays nothing");
  return false;
}

// A volume of 1.5 is sent as 1. Mute is a gain of 0, so muted voices still move on and are heard
// further along when unmuted.
float AudioSource::Gain() const { return mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f); }

void AudioSource::Tell(AudioEvent::Kind kind, const std::string& clipName, float scale) const {
  AudioOutput::Current().Heard({kind, Time::frameCount(), Time::time(), node().Path(), clipName, Gain() * scale});
}
