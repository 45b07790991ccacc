// The shipped game scene loaded in the test process, with a real preference file in a
// temporary directory and the sounds recorded: for the play panels and the score board.
// Helpers step the game clock, open a screen, tap item buttons through their bindings and
// set up an order to play.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CurrentScene.h"
#include "TempDirectory.h"
#include "TestRun.h"
#include "app/SceneLoader.h"
#include "game/audio/SoundManager.h"
#include "game/play/GameplayBurgerEating.h"
#include "game/play/Gameplay_Burger.h"
#include "game/screens/GameNavigationController.h"
#include "game/state/GameManager.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/Random.h"
#include "platform/audio/AudioRecorder.h"
#include "platform/backend/sqlite/SqlitePreferenceStore.h"
#include "platform/graphics/Screen.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "platform/ui/BoxCollider.h"

class PlayFixture : public ::testing::Test {
 protected:
  static constexpr float frame = 1.0f / 64;  // whole frames that add up exactly
  static constexpr const char* timerPath = "UIRoot/Camera/TimerMode";

  PlayFixture() { Random::Seed(7); }
  ~PlayFixture() override { scene.reset(); }

  // Loads the game scene (its menu comes up first) with `prefs` stored beforehand, as on a
  // later run: the consent question was answered on the first.
  void LoadGame(const std::vector<std::pair<std::string, int>>& prefs = {}) {
    PlayerPrefs::SetInt("USERCONSENT", 1);
    for (const auto& [key, value] : prefs) PlayerPrefs::SetInt(key, value);
    std::vector<std::string> errors;
    ASSERT_TRUE(SceneLoader::Load(*scene, SceneLoader::SceneFile("game"), errors))
        << (errors.empty() ? "" : errors.front());
    Step(1);
  }

  // A new run: the scene and its services go, a fresh scene takes their place.
  void NewRun() {
    scene.reset();
    run.Restart();
    scene = MakeCurrentScene();
  }

  void Step(int frames) {
    for (int i = 0; i < frames; ++i) scene->Frame(frame);
  }
  void Run(double seconds) { Step(static_cast<int>(seconds / frame + 0.5)); }

  GameNavigationController& Navigation() { return *GameNavigationController::Instance(); }
  GameManager& Manager() { return *GameManager::Instance(); }

  // The eating screen at 720 x 1280 over a served burger of five pieces and two add-ons, from a
  // later run with every mode open.
  GameplayBurgerEating& OpenEating() {
    Screen::SetSize(720, 1280);
    LoadGame({{"TotalDaysCount", 5}});
    Manager().servedBurger = {{1, 3, 4, 5, 2}, {14, 13}};
    Navigation().PushPanel(GameState::BurgerEating);
    Step(2);
    return *scene->FindObjectOfType<GameplayBurgerEating>();
  }

  // A fresh Timer round, run until its first order is on the card.
  Gameplay_Burger& StartTimerRound(double seconds = 5.1) {
    Navigation().PushPanel(GameState::TimerMode);
    Run(seconds);
    return Timer();
  }
  Gameplay_Burger& Timer() { return *scene->FindObjectOfType<Gameplay_Burger>(); }

  Node& Button(int item) { return *scene->FindPath(std::string(timerPath) + "/Buttons/" + std::to_string(item)); }
  // A tap as the input router delivers it: an enabled collider clicks its node's buttons; a
  // disabled one is not hit.
  void Tap(int item) {
    BoxCollider& collider = *Button(item).GetComponent<BoxCollider>();
    if (collider.enabled()) collider.Click();
  }
  void TapAll(const std::vector<int>& items) {
    for (int item : items) Tap(item);
  }

  // Replaces the order on show by `items` (buns included) and `adons`.
  static void SetOrder(OrderPanel& panel, std::vector<int> items, std::vector<int> adons) {
    panel.itemsInOption = panel.itemsInOptionMirror = std::move(items);
    panel.adonsInOption = panel.adonsInOptionMirror = std::move(adons);
    panel.adonsCount = static_cast<int>(panel.adonsInOption.size());
    panel.currScoreValue = 0;
  }

  int Plays(const std::string& clip) const { return recorder.CountPlays(clip); }

  TestRun run;
  TempDirectory& directory = run.directory;
  SqlitePreferenceStore& store = run.store;
  AudioRecorder& recorder = run.recorder;
  LogCapture log;
  std::unique_ptr<Scene> scene = MakeCurrentScene();
};
