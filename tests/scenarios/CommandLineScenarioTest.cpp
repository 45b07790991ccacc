// The program's command lines end to end: the prefs command and a headless run sharing one
// data directory, the default scene, where the program finds its assets, and refused arguments.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "GrilloryProcess.h"
#include "app/AssetDirectory.h"
#include "TempDirectory.h"
#include "app/DataDirectory.h"
#include "platform/backend/sqlite/OtherProgram.h"

namespace {

using Args = std::vector<std::string>;

// The program on a disk that is full for it: the shell lets it write files of at most 1 KiB
// (enough for its messages, not for a save) and the program is told of each refused write
// by its error, not killed by the signal.
GrilloryProcess::Result RunOnAFullDisk(const Args& args) {
  Args words = {"-c", "trap '' XFSZ; ulimit -f 2; exec \"$0\" \"$@\"", GRILLORY_BINARY};
  words.insert(words.end(), args.begin(), args.end());
  return GrilloryProcess::Run(words, "", "/bin/sh");
}

TEST(CommandLineScenario, PrefsSetAndGetSurviveAHeadlessRun) {
  TempDirectory dir;
  const std::string data = (dir.Path() / "data").string();
  ASSERT_EQ(GrilloryProcess::Run({"--data-dir", data, "prefs", "set", "PlayerScore", "42"}).status, 0);
  // Uses the same data directory between the set and the get, so the run opens the stored value
  // and could spoil it.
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
  // The game scene may be absent from the source tree, so the test accepts either outcome but ties
  // it to whether the file exists.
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
  // A link gives the assets a second path without copying them.
  std::filesystem::create_directory_symlink(GRILLORY_ASSET_DIR, dir.Path() / "elsewhere");
  const auto run =
      GrilloryProcess::Run({"--headless", "--frames", "10", "--scene", "demo", "--data-dir",
                            (dir.Path() / "data").string(), "--assets", (dir.Path() / "elsewhere").string()});
  EXPECT_EQ(run.status, 0) << run.err;
}

// A copy of the program in an installed layout (bin/grillory and share/grillory) finds its
// assets from where it lies, and without them says where it looked.
TEST(CommandLineScenario, AMovedProgramFindsItsAssetsFromItsOwnPlace) {
  TempDirectory dir;
  const std::filesystem::path program = dir.Path() / "bin" / "grillory";
  std::filesystem::create_directories(program.parent_path());
  // A real copy and not a link, since a link could be followed back to the place the program was
  // built in.
  std::filesystem::copy_file(GRILLORY_BINARY, program);
  // Both runs share these arguments, so the assets folder is the only thing that differs between
  // them.
  const Args args = {"--headless", "--frames", "10", "--scene", "demo", "--data-dir", (dir.Path() / "data").string()};

  // The second argument is the input, empty here; the third chooses the copied program over the
  // usual one.
  const auto alone = GrilloryProcess::Run(args, "", program.string());
  EXPECT_EQ(alone.status, 2);
  EXPECT_NE(alone.err.find("cannot find the game's assets"), std::string::npos) << alone.err;

  // The installed place is relative to the program's own directory. Normalising folds any ".."
  // parts, so that the parent created next is a plain path.
  const std::filesystem::path installed = (program.parent_path() / kInstalledAssets).lexically_normal();
  std::filesystem::create_directories(installed.parent_path());
  // From here the same command that just failed with 2 must succeed.
  std::filesystem::create_directory_symlink(GRILLORY_ASSET_DIR, installed);
  const auto run = GrilloryProcess::Run(args, "", program.string());
  EXPECT_EQ(run.status, 0) << run.err;
}

TEST(CommandLineScenario, BadArgumentsPrintTheUsageAndExitWithTwo) {
  for (const Args& args :
       {Args{"--bogus"}, Args{"--headless", "--scene", "../../etc/passwd"}, Args{"--headless", "--fps", "0"},
        Args{"--headless", "--scene", "nothing_here", "--frames", "1"}, Args{"prefs", "frobnicate"},
        Args{"--headless", "--script", "/nonexistent/script.txt"},
        Args{"--headless", "--frames", "1", "--assets", "/nonexistent/assets"},
        Args{"--headless", "--frames", "1", "--assets", GRILLORY_SOURCE_DIR "/src"},
        Args{"--assets", GRILLORY_ASSET_DIR, "prefs", "list"},
        Args{"--headless", "--frames", "1", "--scene", std::string(300, 's')}}) {
    const auto run = GrilloryProcess::Run(args);
    EXPECT_EQ(run.status, 2) << ::testing::PrintToString(args) << run.err;
    EXPECT_FALSE(run.err.empty()) << ::testing::PrintToString(args);
  }
  const auto usage = GrilloryProcess::Run({"--frames", "1"});
  EXPECT_NE(usage.err.find("usage: grillory"), std::string::npos) << usage.err;
}

TEST(CommandLineScenario, AScriptThatIsADirectoryRunsNothingAndFails) {
  TempDirectory dir;
  // The script path is the temporary directory itself: it exists, so a check for existence alone
  // would let it through.
  const auto run = GrilloryProcess::Run(
      {"--headless", "--scene", "demo", "--data-dir", (dir.Path() / "data").string(), "--script", dir.Path().string()});
  EXPECT_EQ(run.status, 2) << run.err;
  EXPECT_NE(run.err.find("is a directory, not a file"), std::string::npos) << run.err;
}

// A script line comes from a file: its text is shown escaped, never obeyed by the terminal.
TEST(CommandLineScenario, ABadScriptLineIsPrintedEscaped) {
  // With "-" the script is read from standard input, which is the second argument. The escape \x1b
  // ends at the bracket, so the program receives one ESC byte followed by "[2Jjump".
  const auto run = GrilloryProcess::Run({"--headless", "--scene", "demo", "--script", "-"}, "\x1b[2Jjump\n");
  EXPECT_EQ(run.status, 2) << run.err;
  // The doubled backslash makes this search for the four visible characters \x1b, while the next
  // check makes sure that the raw byte appears nowhere in the output.
  EXPECT_NE(run.err.find("unknown command '\\x1b[2Jjump'"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find('\x1b'), std::string::npos) << run.err;
}

// Scene files made to crash or stall whoever loads them: the game refuses each at once,
// naming the file and the limit, and exits with 2.
TEST(CommandLineScenario, HostileSceneFilesEndTheRunWithTheirLimit) {
  std::string deep;
  // Each level opens an object and its children array, and the second loop closes them in turn.
  // The result is well-formed JSON, so only its depth, 20 times the limit, can be the reason to
  // refuse it.
  for (int i = 0; i < 20000; ++i) deep += R"({"name": "N", "children": [)";
  for (int i = 0; i < 20000; ++i) deep += "]}";
  // Pairs the text of a scene file with the part of the error that must name the limit it breaks;
  // the second asks for 100000000 particles where 1000 is the most.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {R"({"nodes": [)" + deep + "]}", "deeper than 1000 levels"},
      {R"({"nodes": [{"name": "B", "components": [{"type": "ParticleBurst", "count": 100000000}]}]})",
       "ParticleBurst.count: expected a number from 0 to 1000"},
  };
  for (const auto& [text, message] : cases) {
    // Each case gets its own directory, so the file of one cannot affect the next.
    TempDirectory dir;
    std::filesystem::create_directories(dir.Path() / "assets" / "scenes");
    std::ofstream(dir.Path() / "assets" / "scenes" / "hostile.json") << text;
    const auto run =
        GrilloryProcess::Run({"--headless", "--frames", "1", "--scene", "hostile", "--assets",
                              (dir.Path() / "assets").string(), "--data-dir", (dir.Path() / "data").string()});
    // Only the first 300 characters are shown on failure, which keeps a long error from flooding
    // the test log.
    EXPECT_EQ(run.status, 2) << message << ": " << run.err.substr(0, 300);
    EXPECT_NE(run.err.find("hostile.json: "), std::string::npos) << run.err.substr(0, 300);
    EXPECT_NE(run.err.find(message), std::string::npos) << run.err.substr(0, 300);
  }
}

// A full disk: a fresh save is not left behind empty, an existing one keeps its values, and
// each says so in words.
TEST(CommandLineScenario, AFullDiskSaysSoAndLosesNothing) {
  TempDirectory dir;
  const std::string fresh = (dir.Path() / "fresh").string();
  const auto first = RunOnAFullDisk({"--data-dir", fresh, "prefs", "set", "PlayerScore", "5"});
  EXPECT_EQ(first.status, 1) << first.err;
  EXPECT_NE(first.err.find("the disk is full"), std::string::npos) << first.err;
  EXPECT_FALSE(std::filesystem::exists(PreferenceFile(fresh))) << "no empty save is left";

  const std::string saved = (dir.Path() / "saved").string();
  ASSERT_EQ(GrilloryProcess::Run({"--data-dir", saved, "prefs", "set", "PlayerScore", "5"}).status, 0);
  const auto second = RunOnAFullDisk({"--data-dir", saved, "prefs", "set", "PlayerScore", "6"});
  EXPECT_EQ(second.status, 1) << second.err;
  EXPECT_NE(second.err.find("the disk is full"), std::string::npos) << second.err;
  EXPECT_EQ(second.err.find("disk I/O error"), std::string::npos) << second.err;
  const auto got = GrilloryProcess::Run({"--data-dir", saved, "prefs", "get", "PlayerScore"});
  EXPECT_EQ(got.out, "5\n") << got.err;
}

// Another program holds the save through the end of a game: the changes it could not save
// are named, and the run fails.
TEST(CommandLineScenario, ARunThatEndsWithUnsavedChangesFails) {
  TempDirectory dir;
  const std::string data = (dir.Path() / "data").string();
  ASSERT_EQ(GrilloryProcess::Run({"--data-dir", data, "prefs", "set", "PlayerScore", "5"}).status, 0);
  OtherProgram other(PreferenceFile(data), OtherProgram::Holds::WriteLock);
  const auto run = GrilloryProcess::Run({"--headless", "--frames", "30", "--data-dir", data});
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_NE(run.err.find("those changes are lost"), std::string::npos) << run.err;
}

}  // namespace
