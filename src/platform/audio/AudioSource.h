// AudioSource: a behaviour that plays clips. Play starts its clip (from the start, looping if
// `loop`); PlayOneShot plays any clip once on top, any number at a time, all mixed. Volume and
// mute apply live to everything the source plays; they and `loop` may be set as plain fields
// and reach the sound by the end of the frame, or at once with the source's next call.
//
// isPlaying() reports the clip Play started, never one-shots, so a menu's click never keeps
// the music from starting: a looping source plays until stopped, a one-shot-only source never
// reports playing. Giving the source another clip while it plays stops the old one. Disabling
// the source stops it; it then refuses to play, with a warning.
#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioOutput.h"
#include "platform/scene/Behaviour.h"

class Mixer;

class AudioSource : public Behaviour {
  GRILLORY_BEHAVIOUR(AudioSource)

 public:
  std::shared_ptr<AudioClip> clip;
  float volume = 1;
  bool mute = false;
  bool loop = false;
  // Play `clip` whenever the source becomes enabled and active.
  bool playOnAwake = true;

  AudioSource() = default;
  ~AudioSource() override;

  void Play();
  void Stop();
  void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1);
  bool isPlaying() const;

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  // Brings the mixer up to date with this source's fields; null when no channel is free.
  Mixer* Sync();
  bool CanPlay(const char* operation) const;
  float Gain() const;
  void Tell(AudioEvent::Kind kind, const std::string& clipName, float scale) const;

  int channel = -1;
  std::shared_ptr<AudioClip> playedClip;  // what Play started last
  float sentGain = 1;
  bool sentLoop = false;
};
