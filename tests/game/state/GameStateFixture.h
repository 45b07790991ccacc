// A fresh run for the game-state tests (TestRun: a real preference file in a temporary
// directory, the system clock afterwards, no singleton bound yet), a new scene and a captured log.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "CurrentScene.h"
#include "TempDirectory.h"
#include "TestRun.h"
#include "game/state/GameManager.h"
#include "platform/DateTime.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/backend/sqlite/SqlitePreferenceStore.h"
#include "platform/scene/Scene.h"

class GameStateFixture : public ::testing::Test {
 protected:
  ~GameStateFixture() override { scene.reset(); }

  // A node tagged as the scene tags the manager's node, with its manager.
  GameManager* AddManager(const std::string& name = "GameManager") {
    Node* node = scene->CreateNode(name);
    node->tag = "GameManager";
    return node->AddComponent<GameManager>();
  }

  TestRun run;
  TempDirectory& directory = run.directory;
  SqlitePreferenceStore& store = run.store;
  LogCapture log;
  std::unique_ptr<Scene> scene = MakeCurrentScene();
};
