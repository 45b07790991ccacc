// The game's single audio service: screens and play modes ask it by effect name to play a
// clip. It owns the clips (assigned by the scene) and plays on two sources: the main source
// on its own node carries the music and the one-shot effects, `inGameLoopAudioSource` the
// looping effects. An unassigned clip makes its operation silent. Reached through
// SoundManager::Instance(); its node survives scene loads.
//
// It also keeps the player's sound choice: muted, both sources are silent, and the choice
// is stored (the library's "soundEnabled" flag) and applied again at the next start.
#pragma once

#include <memory>
#include <vector>

#include "game/screens/BasePanel.h"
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

  // Music on the main source. A playing main source is never restarted, whatever its clip;
  // a fade under way is called off first, so the music asked for is heard at full volume.
  void PlayBackgroundSound();
  // These two only exchange the main source's clip; they start nothing.
  void PlayMenuBackgroundSound();
  void PlayEndGameSound();
  void ResumeSound();
  // Fades the music out over 2 seconds of game time for `owner`, the screen that asks (none:
  // the fade belongs to no screen). When that screen goes, the fade is called off and the
  // volume comes back, so a menu reached within the 2 seconds keeps its music.
  void StopOneShotGameLoop(BasePanel* owner);
  // Lowers the volume linearly to 0 over `FadeTime` seconds, then stops the source and puts
  // the main source back to the volume the fade began with.
  Sequence FadeOut(AudioSource* audioSource, float FadeTime);
  // Calls a fade under way off and puts the volume back to where the fade began.
  void CancelFade();
  // Mute and unmute every sound of the game (both sources), and store the choice.
  void PlayMuteSound();
  void PlayUnMuteSound();

  // The source on the service's own node.
  AudioSource* mainSource() const;

  // A stored "sound off" choice mutes the game from its start.
  void Awake() override;

 private:
  void PlayOnce(const Clip& clip);
  // Gives the loop source `clip` and plays it, when assigned.
  void PlayLoop(const Clip& clip);
  bool LoopIdle() const;
  void SetMuted(bool muted);
  // True once the screen that asked for the fade is no longer shown.
  bool FadeScreenLeft() const;

  // The volume the running fade began with, and the screen it belongs to (none when it was
  // asked for with no screen in front).
  float fadeStartVolume = 1;
  Ref<BasePanel> fadeScreen;
  bool fadeHasScreen = false;
};
