// The sound service's field table, its one-shot, loop and music operations and the fade.
#include "game/audio/SoundManager.h"

#include <string>

#include "adlib/ZDGame.h"
#include "canvas/EatingPaint.h"
#include "platform/Log.h"
#include "platform/audio/AudioFields.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Scheduler.h"
#include "platform/time/Time.h"

// Each name is a string separate from the member it binds, so renaming a member in C++ does not
// change the name used from outside.
GRILLORY_REGISTER(SoundManager, Behaviour) {
  type.Field("inGameLoopAudioSource", &SoundManager::inGameLoopAudioSource);
  type.Field("isMultipleSounds", &SoundManager::isMultipleSounds);
  type.Field("buttonClickSound", &SoundManager::buttonClickSound);
  type.Field("eatingSound", &SoundManager::eatingSound);
  type.Field("levelFailSound", &SoundManager::levelFailSound);
  type.Field("celebrationSound", &SoundManager::celebrationSound);
  type.Field("burgerItemsSounds", &SoundManager::burgerItemsSounds);
  type.Field("adonsItemsSounds", &SoundManager::adonsItemsSounds);
  type.Field("coinsSound", &SoundManager::coinsSound);
  type.Field("trashSound", &SoundManager::trashSound);
  type.Field("wrongOptionSound", &SoundManager::wrongOptionSound);
  type.Field("timeoutSound", &SoundManager::timeoutSound);
  type.Field("targetDoneSound", &SoundManager::targetDoneSound);
  type.Field("runningOutofTimeSound", &SoundManager::runningOutofTimeSound);
  type.Field("scoreSound", &SoundManager::scoreSound);
  type.Field("scoreCalculation", &SoundManager::scoreCalculation);
  type.Field("warningSound", &SoundManager::warningSound);
  type.Field("saltPourSound", &SoundManager::saltPourSound);
  type.Field("blenderSound", &SoundManager::blenderSound);
  type.Field("menuBGSound", &SoundManager::menuBGSound);
  type.Field("gameBGSound", &SoundManager::gameBGSound);
  type.Field("endGameBGSound", &SoundManager::endGameBGSound);
  // Scene controls may bind these.
  type.Method("PlayButtonClickSound", &SoundManager::PlayButtonClickSound);
  type.Method("PlayMenuBackgroundSound", &SoundManager::PlayMenuBackgroundSound);
  type.Method("PlayEndGameSound", &SoundManager::PlayEndGameSound);
  type.Method("ResumeSound", &SoundManager::ResumeSound);
  type.Method("PlaySaltPourSound", &SoundManager::PlaySaltPourSound);
  type.Method("PlayBlenderSound", &SoundManager::PlayBlenderSound);
  type.Method("PlayMuteSound", &SoundManager::PlayMuteSound);
  type.Method("PlayUnMuteSound", &SoundManager::PlayUnMuteSound);
}

namespace {
constexpr float musicFadeSeconds = 2;

// Entry `index` of `clips`, or null (with an error naming the list) when there is none.
const SoundManager::Clip* ClipAt(const std::vector<SoundManager::Clip>& clips, int index, const char* list) {
  // The returned pointer refers into the list itself, so it holds only while the list is
  // unchanged. A valid index may still lead to an empty clip, which PlayOnce skips silently.
  if (index >= 0 && index < static_cast<int>(clips.size())) return &clips[index];
  Log::Error(std::string("SoundManager: ") + list + " has no entry " + std::to_string(index) + " (it holds " +
             std::to_string(clips.size()) + ")");
  return nullptr;
}
}  // namespace

void SoundManager::Awake() {
  scene().DontDestroyOnLoad(&node());
  // The hook is static and outlives any one canvas. It looks the service up at each bite instead
  // of capturing `this`, so it does nothing when there is no instance.
  EatingPaint::biteSound = [] {
    if (SoundManager* sound = Instance()) sound->PlayEatingSound();
  };
  // Applies the stored choice to the sources only; SetMuted does not write it back to ZDGame.
  if (!ZDGame::Instance().soundEnabled()) SetMuted(true);
}

// Looked up afresh at each call and null when the node has no source, so callers check the result.
AudioSource* SoundManager::mainSource() const { return node().GetComponent<AudioSource>(); }

// Shares the main source with the music but does not assign its `clip`. An empty clip or a missing
// source means silence, not an error.
void SoundManager::PlayOnce(const Clip& clip) {
  AudioSource* main = mainSource();
  if (clip && main) main->PlayOneShot(clip);
}

void SoundManager::PlayButtonClickSound() { PlayOnce(buttonClickSound); }
void SoundManager::PlayEatingSound() { PlayOnce(eatingSound); }
void SoundManager::PlayLevelFailSound() { PlayOnce(levelFailSound); }
void SoundManager::PlayCelebrationSound() { PlayOnce(celebrationSound); }
void SoundManager::PlayCoinsSound() { PlayOnce(coinsSound); }
void SoundManager::PlayTargetDoneSound() { PlayOnce(targetDoneSound); }
void SoundManager::PlayTimeoutSound() { PlayOnce(timeoutSound); }
void SoundManager::PlayWrongOptionSound() { PlayOnce(wrongOptionSound); }
void SoundManager::PlayScoreSound() { PlayOnce(scoreSound); }

void SoundManager::PlayBurgerItemSound(int index) {
  if (const Clip* clip = ClipAt(burgerItemsSounds, index, "burgerItemsSounds")) PlayOnce(*clip);
}

void SoundManager::PlayAdonsSound(int index) {
  if (const Clip* clip = ClipAt(adonsItemsSounds, index, "adonsItemsSounds")) PlayOnce(*clip);
}

// Both clips are started in the same call, the second without waiting for the first.
void SoundManager::PlayTrashSound() {
  PlayOnce(trashSound);
  PlayOnce(warningSound);
}

// Also false when there is no loop source, so a false result does not prove that something is
// playing.
bool SoundManager::LoopIdle() const { return inGameLoopAudioSource && !inGameLoopAudioSource->isPlaying(); }

void SoundManager::PlayLoop(const Clip& clip) {
  if (!clip || !inGameLoopAudioSource) return;
  inGameLoopAudioSource->clip = clip;
  inGameLoopAudioSource->Play();
}

// Can be called repeatedly without restarting the sound. The loop source is shared, so another
// loop still playing keeps this one from starting.
void SoundManager::PlayRunningOutofTimeSound() {
  if (LoopIdle()) PlayLoop(runningOutofTimeSound);
}

void SoundManager::PlayScoreCountSound() {
  if (LoopIdle()) PlayLoop(scoreCalculation);
}

// Unlike the two loops above, this takes the source over from whatever is playing. The stop comes
// first, so an empty clip slot still ends the previous loop.
void SoundManager::PlaySaltPourSound() {
  StopInGameLoop();
  PlayLoop(saltPourSound);
}

void SoundManager::PlayBlenderSound() {
  StopInGameLoop();
  PlayLoop(blenderSound);
}

void SoundManager::StopInGameLoop() {
  if (inGameLoopAudioSource) inGameLoopAudioSource->Stop();
}

void SoundManager::PlayBackgroundSound() {
  // Must precede the isPlaying test: music that is still fading counts as playing, so it simply
  // carries on at its restored volume instead of starting over.
  CancelFade();
  AudioSource* main = mainSource();
  if (!main || main->isPlaying() || !gameBGSound) return;
  main->clip = gameBGSound;
  main->Play();
}

// Only swaps the clip and does not call Play; ResumeSound can start it afterwards if the source is
// idle.
void SoundManager::PlayMenuBackgroundSound() {
  AudioSource* main = mainSource();
  if (main && menuBGSound) main->clip = menuBGSound;
}

void SoundManager::PlayEndGameSound() {
  AudioSource* main = mainSource();
  if (main && endGameBGSound) main->clip = endGameBGSound;
}

void SoundManager::ResumeSound() {
  CancelFade();
  AudioSource* main = mainSource();
  if (main && !main->isPlaying()) main->Play();
}

// A fade already under way keeps going: a second one would take the half-faded volume as the
// one to restore, and the music would stay that much quieter for the rest of the run. It
// passes to the screen that asks now.
void SoundManager::StopOneShotGameLoop(BasePanel* owner) {
  fadeScreen = owner;
  // Remembers whether a screen was given at all, because fadeScreen may later read as null when
  // that screen is gone. FadeScreenLeft needs to tell the two cases apart.
  fadeHasScreen = fadeScreen;
  AudioSource* main = mainSource();
  // The count stands for "a fade is running" because the fade is the one sequence this class
  // starts. Another sequence on this component would block new fades and be stopped by CancelFade.
  if (main && scene().scheduler().RunningCount(*this) == 0) StartSequence(FadeOut(main, musicFadeSeconds));
}

// A fade requested without a screen never counts as left and runs to its end.
bool SoundManager::FadeScreenLeft() const {
  return fadeHasScreen && (!fadeScreen || !fadeScreen->node().activeInHierarchy());
}

Sequence SoundManager::FadeOut(AudioSource* audioSource, float FadeTime) {
  // The source may disappear while the sequence waits for a frame, so it is held by a reference
  // that is tested again on each pass.
  const Ref<AudioSource> source = audioSource;
  // Kept in a member rather than a local so that CancelFade can restore it after ending the
  // sequence from outside.
  fadeStartVolume = audioSource->volume;
  while (source && source->volume > 0) {
    if (FadeScreenLeft()) {
      // When the screen has gone, the music is not stopped but goes on at its full former volume.
      source->volume = fadeStartVolume;
      co_return;
    }
    // The step is a share of the starting volume, not the current one, so the fall is linear and
    // reaches zero. From 0.5 with frames of 0.1 s and a FadeTime of 2, each frame takes 0.025,
    // about 20 frames in all.
    source->volume -= fadeStartVolume * Time::deltaTime() / FadeTime;
    co_await NextFrame();
  }
  // Stopping comes before the volume is restored; the other way round, the music would be heard at
  // full volume again for a moment.
  if (source) source->Stop();
  if (AudioSource* main = mainSource()) main->volume = fadeStartVolume;
}

void SoundManager::CancelFade() {
  // Without a running fade, fadeStartVolume is not current, and writing it back would overwrite
  // the source's volume.
  if (scene().scheduler().RunningCount(*this) == 0) return;
  StopAllSequences();
  if (AudioSource* main = mainSource()) main->volume = fadeStartVolume;
}

void SoundManager::SetMuted(bool muted) {
  // Muting leaves `volume` alone, so a fade can run on while muted, and restoring its volume does
  // not unmute.
  isSound = !muted;
  if (AudioSource* main = mainSource()) main->mute = muted;
  if (inGameLoopAudioSource) inGameLoopAudioSource->mute = muted;
}

void SoundManager::PlayMuteSound() {
  SetMuted(true);
  // ZDGame holds the choice that Awake reads, so the sources and the setting have to change
  // together.
  ZDGame::Instance().SetSoundEnabled(false);
}

void SoundManager::PlayUnMuteSound() {
  SetMuted(false);
  ZDGame::Instance().SetSoundEnabled(true);
}
