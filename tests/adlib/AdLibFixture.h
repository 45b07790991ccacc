// A fresh run for the ad library's tests: a new scene (clock at 0), a real preference
// store in a temporary directory installed through PlayerPrefs, and the log captured.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TempDirectory.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/backend/sqlite/SqlitePreferenceStore.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"

class AdLibFixture : public ::testing::Test {
 protected:
  // The texts of the information lines written since the last Clear.
  std::vector<std::string> InfoLines() const {
    std::vector<std::string> texts;
    for (const LogCapture::Line& line : log.Lines())
      if (line.level == LogLevel::Info) texts.push_back(line.text);
    return texts;
  }

  // Steps whole frames of 1/16 s, which add up exactly, until the game clock reaches `seconds`.
  void AdvanceTo(double seconds) {
    while (Time::time() < seconds) scene.Frame(0.0625f);
  }

  TempDirectory directory;
  SqlitePreferenceStore store{directory.Path() / "prefs.db"};

 private:
  // Installed before the scene exists and removed only after it is gone, so that the
  // scene's destruction hooks still see the store.
  struct InstalledStore {
    explicit InstalledStore(PreferenceStore& store) { PlayerPrefs::Use(&store); }
    ~InstalledStore() { PlayerPrefs::Use(nullptr); }
  } installed{store};

 protected:
  LogCapture log;
  Scene scene;
};
