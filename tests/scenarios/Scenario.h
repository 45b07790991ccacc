// What the tests that play the real game share: the studio address that keeps a run offline,
// the answers an earlier run left, starting the game (in this process, or as the program with
// a script) and reading the scene dumps it writes. A tap on a node is the script's
// "tapnode PATH" for the program, and GameRun::Tap (game/screens/GameSceneFixture.h) in process.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "TempDirectory.h"
#include "app/Application.h"
#include "app/DataDirectory.h"
#include "platform/backend/sqlite/SqlitePreferenceStore.h"
#include "scenarios/GrilloryProcess.h"

// The studio server at a loopback port that refuses, so that a run about the game rather than
// the studio library never reaches outside; kOfflineStudio is the same as a `--set` setting.
inline constexpr const char* kOfflineStudioUrl = "http://127.0.0.1:9/GSrvrsControl/";
inline const std::string kOfflineStudio = std::string("ZDUtilities.baseUrl=") + kOfflineStudioUrl;

// Starts the game scene in this process as on a later run (the consent question was answered
// on the first), offline, its sounds going to `audio` (none: a silent output); a failing start
// fails the test with the loader's messages.
inline void StartAsLaterRun(Application& application, const std::filesystem::path& dataDir,
                            AudioOutput* audio = nullptr) {
  {
    SqlitePreferenceStore earlierRun(PreferenceFile(dataDir));
    earlierRun.SetInt("USERCONSENT", 1);
    earlierRun.Save();
  }
  std::vector<std::string> errors;
  ASSERT_TRUE(application.Start(
      {GRILLORY_ASSET_DIR, dataDir, "game", 1, {{"ZDUtilities", "baseUrl", kOfflineStudioUrl}}, audio}, errors))
      << ::testing::PrintToString(errors);
}

// A scratch folder for one test with the program's data directory in it ("data"), and the
// program played on that directory.
class ScenarioTest : public ::testing::Test {
 protected:
  std::string File(const std::string& name) const { return (dir.Path() / name).string(); }
  std::string DataDir() const { return File("data"); }

  // Stores KEY=VALUE with the program's prefs command, as an earlier run would have left it.
  void Store(const std::string& key, const std::string& value) {
    const auto run = GrilloryProcess::Run({"--data-dir", DataDir(), "prefs", "set", key, value});
    ASSERT_EQ(run.status, 0) << "prefs set " << key << " " << value << ": " << run.err;
  }
  void Store(const std::string& key, int value) { Store(key, std::to_string(value)); }
  // The consent question was answered on an earlier run: the game starts without the pop-up.
  void AnsweredBefore() { Store("USERCONSENT", 1); }

  // Writes `script` to a file and plays it to the end on the data directory; `args` come first
  // ("--headless", "--scene", ...).
  GrilloryProcess::Result Play(const std::string& script, std::vector<std::string> args) {
    std::ofstream(File("script.txt")) << script;
    args.insert(args.end(), {"--data-dir", DataDir(), "--script", File("script.txt")});
    return GrilloryProcess::Run(args);
  }

  // A whole dump the program wrote into the scratch folder; an ordered_json keeps the nodes in
  // tree order.
  template <class Json = nlohmann::json>
  Json ReadDump(const std::string& name) const {
    std::ifstream in(File(name));
    return Json::parse(in);
  }

  // Asks a program that reads its script from standard input for a dump, and reads it once
  // the program says it is written; an empty object, and a failure, when none comes back.
  template <class Json = nlohmann::json>
  Json RequestDump(GrilloryProcess& game, const std::string& name) {
    game.Send("dump " + File(name) + "\n");
    for (std::string line; game.ReadLine(line);)
      if (line == "wrote " + File(name)) return ReadDump<Json>(name);
    ADD_FAILURE() << "no dump came back:\n" << game.Errors();
    return Json::object();
  }

  TempDirectory dir;
};
