// The game's single audio service: screens and play modes ask it by effect name to play a
// clip. It owns the clips (assigned by the scene) and plays on two sources: the main source
// on its own node carries the music and the one-shot effects, `inGameLoopAudioSource` the
// looping effects. An unassigned clip makes its operation silent. Reached through
// SoundManager::Instance(); its node survives scene loads.
#pragma once

#include <memory>
#include <vector>

#include "game/state/Singleton.h"
#include "platform/Object.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/time/Sequence.h"

class SoundManager : public Singleton<SoundManager> {
  GRILLORY_BEHAVIOUR(SoundManager)
 public:
  using Clip = std::shared_ptr<AudioClip>;

  Ref<AudioSource> inGameLoopAudioSource;
  bool isMultipleSounds = false;
  bool isSound = true;
  Clip buttonClickSound;
  Clip eatingSound;
  Clip levelFailSound;
  Clip celebrationSound;
  // Entry n - 1 belongs to ingredient item n (twelve).
  std::vector<Clip> burgerItemsSounds;
  // Entry n - 13 belongs to add-on item n (six).
  std::vector<Clip> adonsItemsSounds;
  Clip coinsSound;
  Clip trashSound;
  Clip wrongOptionSound;
  Clip timeoutSound;
  Clip targetDoneSound;
  Clip runningOutofTimeSound;
  Clip scoreSound;
  Clip scoreCalculation;
  Clip warningSound;
  Clip saltPourSound;
  Clip blenderSound;
  Clip menuBGSound;
  Clip gameBGSound;
  Clip endGameBGSound;

  // One-shot effects on the main source.
  void PlayButtonClickSound();
  void PlayEatingSound();
  void PlayLevelFailSound();
  void PlayCelebrationSound();
  void PlayBurgerItemSound(int index);
  void PlayAdonsSound(int index);
  void PlayCoinsSound();
  void PlayTargetDoneSound();
  // The trash clip, then the warning clip; each when assigned.
  void PlayTrashSound();
  void PlayTimeoutSound();
  void PlayWrongOptionSound();
  void PlayScoreSound();

  // Loop effects on the loop source. The alarm and the score count take the source only
  // while it is idle; salt pour and blender stop whatever it plays first.
  void PlayRunningOutofTimeSound();
  void PlayScoreCountSound();
  void PlaySaltPourSound();
  void PlayBlenderSound();
  void StopInGameLoop();

  // Music on the main source. A playing main source is never restarted, whatever its clip.
  void PlayBackgroundSound();
  // These two only exchange the main source's clip; they start nothing.
  void PlayMenuBackgroundSound();
  void PlayEndGameSound();
  void ResumeSound();
  // Fades the music out over 2 seconds of game time.
  void StopOneShotGameLoop();
  // Lowers the volume linearly to 0 over `FadeTime` seconds, then stops the source and puts
  // the main source back to the volume the fade began with.
  Sequence FadeOut(AudioSource* audioSource, float FadeTime);
  // Mute and unmute the main source only.
  void PlayMuteSound();
  void PlayUnMuteSound();

  // The source on the service's own node.
  AudioSource* mainSource() const;

  void Awake() override;

 private:
  void PlayOnce(const Clip& clip);
  // Gives the loop source `clip` and plays it, when assigned.
  void PlayLoop(const Clip& clip);
  bool LoopIdle() const;
};
