// Where the program looks for its assets: an --assets folder is checked and made absolute,
// else the build folder's "assets" beside the program, else the installed data folder.
#include "app/AssetDirectory.h"

#include <gtest/gtest.h>

#include <fstream>

#include "TempDirectory.h"

namespace {
namespace fs = std::filesystem;

// A folder counts as the game's assets when it holds a scenes folder. An empty one will do, so
// these tests write no scene files.
void MakeAssets(const fs::path& dir) { fs::create_directories(dir / "scenes"); }

TEST(AssetDirectory, AnAssetsOptionIsUsedAsGivenWhenItHoldsScenes) {
  TempDirectory dir;
  MakeAssets(dir.Path() / "mine");
  fs::path found;
  std::string error;
  // The program folder passed here does not exist, which shows that a given option is decided
  // without looking beside the program.
  ASSERT_TRUE(FindAssetDirectory((dir.Path() / "mine").string(), dir.Path() / "bin", found, error)) << error;
  EXPECT_EQ(found, dir.Path() / "mine");
}

TEST(AssetDirectory, ARelativeAssetsOptionBecomesAbsolute) {
  TempDirectory dir;
  MakeAssets(dir.Path() / "mine");
  const fs::path before = fs::current_path();
  fs::current_path(dir.Path());
  fs::path found;
  std::string error;
  // The result is kept instead of asserted at once. A failing ASSERT leaves the test immediately,
  // and the whole process would stay in a temporary folder that is about to be deleted.
  const bool ok = FindAssetDirectory("mine", "", found, error);
  fs::current_path(before);
  ASSERT_TRUE(ok) << error;
  EXPECT_EQ(found, dir.Path() / "mine");
  EXPECT_TRUE(found.is_absolute());
}

TEST(AssetDirectory, RefusesAnAssetsOptionItCannotUseSayingWhy) {
  TempDirectory dir;
  fs::create_directories(dir.Path() / "empty");
  std::ofstream(dir.Path() / "file") << "x";
  // An option given as empty text is a mistake with its own message. It differs from std::nullopt,
  // which means that no option was given and starts the search beside the program.
  const struct {
    std::string option;
    const char* reason;
  } cases[] = {
      {(dir.Path() / "missing").string(), "no such directory"},
      {(dir.Path() / "file").string(), "not a directory"},
      {(dir.Path() / "empty").string(), "no scenes folder inside"},
      {"", "--assets needs a directory"},
  };
  for (const auto& c : cases) {
    fs::path found;
    std::string error;
    EXPECT_FALSE(FindAssetDirectory(c.option, dir.Path(), found, error)) << c.option;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.option << ": " << error;
  }
}

// The installed tree is found while it stands alone. Then the build folder is added and the search
// repeated: both now exist, so the changed answer shows which one goes first.
TEST(AssetDirectory, WithoutTheOptionABuildFolderIsPreferredToAnInstalledTree) {
  TempDirectory dir;
  const fs::path program = dir.Path() / "bin";
  fs::create_directories(program);
  // Path equality compares the written elements, not the places they lead to. Both sides must
  // therefore be in normal form, with any ".." already folded away.
  MakeAssets((program / kInstalledAssets).lexically_normal());
  fs::path found;
  std::string error;
  ASSERT_TRUE(FindAssetDirectory(std::nullopt, program, found, error)) << error;
  EXPECT_EQ(found, (program / kInstalledAssets).lexically_normal());

  MakeAssets(program / "assets");
  ASSERT_TRUE(FindAssetDirectory(std::nullopt, program, found, error)) << error;
  EXPECT_EQ(found, program / "assets");
}

TEST(AssetDirectory, WithoutTheOptionOrAssetsNearbyItNamesWhereItLooked) {
  TempDirectory dir;
  fs::create_directories(dir.Path() / "bin" / "assets");  // no scenes inside: not the game's
  fs::path found;
  std::string error;
  EXPECT_FALSE(FindAssetDirectory(std::nullopt, dir.Path() / "bin", found, error));
  // The message has to name a place that was tried as well as the option that would settle the
  // matter.
  EXPECT_NE(error.find((dir.Path() / "bin" / "assets").string()), std::string::npos) << error;
  EXPECT_NE(error.find("--assets DIR"), std::string::npos) << error;
}

// Where the test program lies depends on the build, so only what holds anywhere is checked: the
// path is absolute and is an existing folder.
TEST(AssetDirectory, TheRunningProgramKnowsItsOwnFolder) {
  const fs::path programDir = ExecutableDirectory();
  EXPECT_TRUE(programDir.is_absolute());
  EXPECT_TRUE(fs::is_directory(programDir));
}

}  // namespace
