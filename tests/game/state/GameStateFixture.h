// A fresh run for the game-state tests: a new scene, a real preference file in a temporary
// directory, a captured log, the system clock and no singleton bound yet.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "TempDirectory.h"
#include "game/state/GameManager.h"
#include "platform/DateTime.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/backend/sqlite/SqlitePreferenceStore.h"
#include "platform/scene/Scene.h"

class GameStateFixture : public ::testing::Test {
 protected:
  GameStateFixture() : store(directory.Path() / "prefs.db") {
    PlayerPrefs::Install(&store);
    Singleton<GameManager>::ResetForTests();
  }
  ~GameStateFixture() override {
    scene.reset();  // destroys every node while the store is still installed
    PlayerPrefs::Install(nullptr);
    Singleton<GameManager>::ResetForTests();
    DateTime::SetClock({});
  }

  // A node tagged as the scene tags the manager's node, with its manager.
  GameManager* AddManager(const std::string& name = "GameManager") {
    Node* node = scene->CreateNode(name);
    node->tag = "GameManager";
    return node->AddComponent<GameManager>();
  }

  TempDirectory directory;
  SqlitePreferenceStore store;
  LogCapture log;
  std::unique_ptr<Scene> scene = std::make_unique<Scene>();
};
