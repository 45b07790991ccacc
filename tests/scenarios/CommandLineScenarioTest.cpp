// The program's command lines end to end: the prefs command and a headless run sharing one
// data directory, the default scene, where the program finds its assets, and refused arguments.
#include <gtest/gtest.h>

#include <filesystem>

#include "GrilloryProcess.h"
#include "app/AssetDirectory.h"
#include "TempDirectory.h"

namespace {

using Args = std::vector<std::string>;

TEST(CommandLineScenario, PrefsSetAndGetSurviveAHeadlessRun) {
  TempDirectory dir;
  const std::string data = (dir.Path() / "data").string();
  ASSERT_EQ(GrilloryProcess::Run({"--data-dir", data, "prefs", "set", "PlayerScore", "42"}).status, 0);
  const auto run = GrilloryProcess::Run({"--headless", "--frames", "10", "--data-dir", data, "--scene", "demo"});
  EXPECT_EQ(run.status, 0) << run.err;
  const auto got = GrilloryProcess::Run({"--data-dir", data, "prefs", "get", "PlayerScore"});
  EXPECT_EQ(got.status, 0) << got.err;
  EXPECT_EQ(got.out, "42\n");
  EXPECT_TRUE(std::filesystem::exists(dir.Path() / "data" / "prefs.db"));
}

TEST(CommandLineScenario, TheDefaultHeadlessRunPlaysTheGameSceneOrSaysItIsMissing) {
  TempDirectory dir;
  const auto run = GrilloryProcess::Run({"--headless", "--frames", "10", "--data-dir", dir.Path().string()});
  if (std::filesystem::exists(std::filesystem::path(GRILLORY_SOURCE_DIR) / "assets/scenes/game.json")) {
    EXPECT_EQ(run.status, 0) << run.err;
  } else {
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("no scene 'game'"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("not built yet"), std::string::npos) << run.err;
  }
}

TEST(CommandLineScenario, AnAssetsFolderElsewhereIsPlayed) {
  TempDirectory dir;
  std::filesystem::create_directory_symlink(GRILLORY_ASSET_DIR, dir.Path() / "elsewhere");
  const auto run = GrilloryProcess::Run({"--headless", "--frames", "10", "--scene", "demo", "--data-dir",
                                         (dir.Path() / "data").string(), "--assets", (dir.Path() / "elsewhere").string()});
  EXPECT_EQ(run.status, 0) << run.err;
}

// A copy of the program in an installed layout (bin/grillory and share/grillory) finds its
// assets from where it lies, and without them says where it looked.
TEST(CommandLineScenario, AMovedProgramFindsItsAssetsFromItsOwnPlace) {
  TempDirectory dir;
  const std::filesystem::path program = dir.Path() / "bin" / "grillory";
  std::filesystem::create_directories(program.parent_path());
  std::filesystem::copy_file(GRILLORY_BINARY, program);
  const Args args = {"--headless", "--frames", "10", "--scene", "demo", "--data-dir", (dir.Path() / "data").string()};

  const auto alone = GrilloryProcess::Run(args, "", program.string());
  EXPECT_EQ(alone.status, 2);
  EXPECT_NE(alone.err.find("cannot find the game's assets"), std::string::npos) << alone.err;

  const std::filesystem::path installed = (program.parent_path() / kInstalledAssets).lexically_normal();
  std::filesystem::create_directories(installed.parent_path());
  std::filesystem::create_directory_symlink(GRILLORY_ASSET_DIR, installed);
  const auto run = GrilloryProcess::Run(args, "", program.string());
  EXPECT_EQ(run.status, 0) << run.err;
}

TEST(CommandLineScenario, BadArgumentsPrintTheUsageAndExitWithTwo) {
  for (const Args& args : {Args{"--bogus"}, Args{"--headless", "--scene", "../../etc/passwd"}, Args{"--headless", "--fps", "0"},
                           Args{"--headless", "--scene", "nothing_here", "--frames", "1"}, Args{"prefs", "frobnicate"},
                           Args{"--headless", "--script", "/nonexistent/script.txt"},
                           Args{"--headless", "--frames", "1", "--assets", "/nonexistent/assets"},
                           Args{"--headless", "--frames", "1", "--assets", GRILLORY_SOURCE_DIR "/src"},
                           Args{"--assets", GRILLORY_ASSET_DIR, "prefs", "list"}}) {
    const auto run = GrilloryProcess::Run(args);
    EXPECT_EQ(run.status, 2) << ::testing::PrintToString(args) << run.err;
    EXPECT_FALSE(run.err.empty()) << ::testing::PrintToString(args);
  }
  const auto usage = GrilloryProcess::Run({"--frames", "1"});
  EXPECT_NE(usage.err.find("usage: grillory"), std::string::npos) << usage.err;
}

}  // namespace
