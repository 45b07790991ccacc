// The shipped game scene played in this process: the real application on the headless
// backend, started as a later run (scenarios/Scenario.h), a preference file in a temporary
// directory, every sound recorded and the log captured (GameRun; GameSceneFixture as a test
// fixture). Taps land on a node's collider centre, as a finger would.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "TempDirectory.h"
#include "TestRun.h"
#include "app/Application.h"
#include "game/audio/SoundManager.h"
#include "game/screens/GameNavigationController.h"
#include "game/state/GameManager.h"
#include "platform/Log.h"
#include "platform/audio/AudioRecorder.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/scene/Scene.h"
#include "platform/ui/BoxCollider.h"
#include "scenarios/Scenario.h"

struct GameRun {
  static constexpr int width = 720;
  static constexpr int height = 1280;
  static constexpr int fps = 50;

  void StartGame() { StartAsLaterRun(application, data.Path(), &run.recorder); }

  void Frames(int count) {
    for (int i = 0; i < count && !application.quitRequested(); ++i) application.Frame();
  }
  void Seconds(float seconds) { Frames(static_cast<int>(seconds * fps + 0.5f)); }

  Scene& scene() { return application.scene(); }
  GameNavigationController& navigation() { return *GameNavigationController::Instance(); }
  // A node of the live tree by its path under the camera ("MainMenu/PlayBtn").
  Node* Screen(const std::string& path) { return scene().FindPath("UIRoot/Camera/" + path); }

  // Presses and releases over the collider of the node at `path` under the camera.
  void Tap(const std::string& path) { TapNode("UIRoot/Camera/" + path); }
  // The same for the node at a whole path ("PauseScreen/Screen/Resume").
  void TapNode(const std::string& path) {
    Node* target = scene().FindPath(path);
    ASSERT_NE(target, nullptr) << path;
    const BoxCollider* collider = target->GetComponent<BoxCollider>();
    ASSERT_NE(collider, nullptr) << path;
    const Vector2 centre = collider->WorldCenter();
    const float x = centre.x + width / 2.0f;
    const float y = height / 2.0f - centre.y;
    backend.Inject({InputEventKind::PointerDown, x, y});
    backend.Inject({InputEventKind::PointerUp, x, y});
    Frames(1);
  }

  void Key(const std::string& name) {
    backend.Inject({InputEventKind::KeyDown, 0, 0, 0, name});
    backend.Inject({InputEventKind::KeyUp, 0, 0, 0, name});
    Frames(1);
  }

  TestRun run;
  AudioRecorder& recorder = run.recorder;
  TempDirectory data;
  LogCapture log;
  HeadlessBackend backend{{width, height}, fps};
  Application application{backend};
};

class GameSceneFixture : public ::testing::Test, protected GameRun {};
