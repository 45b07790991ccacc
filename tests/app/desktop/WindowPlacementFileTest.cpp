// window.txt: what a run writes the next one reads back, and a damaged or strange file is
// named and ignored instead of opening the window somewhere absurd.
#include "app/desktop/WindowPlacementFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "TempDirectory.h"

namespace {

TEST(WindowPlacementFile, WhatIsWrittenIsReadBack) {
  TempDirectory dir;
  std::string problem;
  EXPECT_FALSE(ReadWindowPlacement(dir.Path() / "data", problem)) << "no file yet";
  EXPECT_EQ(problem, "");
  for (const WindowPlacement& place :
       {WindowPlacement{40, 50, 700, 500, false}, WindowPlacement{-300, 0, 540, 960, true}}) {
    ASSERT_TRUE(WriteWindowPlacement(dir.Path() / "data", place, problem)) << problem;
    EXPECT_EQ(ReadWindowPlacement(dir.Path() / "data", problem), place);
    EXPECT_EQ(problem, "");
  }
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "data" / "window.txt.new"));
}

TEST(WindowPlacementFile, AFileThatSaysSomethingElseIsNamedAndIgnored) {
  for (const char* text : {"", "40 50 700", "40 50 700 500 2", "40 50 0 500 0", "40 50 700 500 0 extra",
                           "forty 50 700 500 0", "40 50 99999999 500 0", "\x1b[2J"}) {
    TempDirectory dir;
    std::ofstream(dir.Path() / "window.txt") << text;
    std::string problem;
    EXPECT_FALSE(ReadWindowPlacement(dir.Path(), problem)) << text;
    EXPECT_NE(problem.find("window.txt"), std::string::npos) << text << ": " << problem;
  }
}

// Things planted in the data folder: a FIFO at window.txt is refused without blocking, and a
// link at the new file's name is replaced, never written through.
TEST(WindowPlacementFile, AFifoIsNotReadAndALinkIsNotWrittenThrough) {
  TempDirectory dir;
  ASSERT_EQ(mkfifo((dir.Path() / "window.txt").c_str(), 0600), 0);
  std::string problem;
  EXPECT_FALSE(ReadWindowPlacement(dir.Path(), problem));
  EXPECT_NE(problem.find("is a FIFO, not a regular file"), std::string::npos) << problem;

  std::filesystem::remove(dir.Path() / "window.txt");
  std::ofstream(dir.Path() / "outside") << "someone else's file";
  std::filesystem::create_symlink(dir.Path() / "outside", dir.Path() / "window.txt.new");
  ASSERT_TRUE(WriteWindowPlacement(dir.Path(), {1, 2, 300, 400, false}, problem)) << problem;
  std::ifstream outside(dir.Path() / "outside");
  std::string kept;
  std::getline(outside, kept);
  EXPECT_EQ(kept, "someone else's file");
  EXPECT_EQ(ReadWindowPlacement(dir.Path(), problem), (WindowPlacement{1, 2, 300, 400, false}));
}

TEST(WindowPlacementFile, AnUnwritableDataDirectoryFailsWithTheReason) {
  TempDirectory dir;
  std::ofstream(dir.Path() / "file") << "x";
  std::string problem;
  EXPECT_FALSE(WriteWindowPlacement(dir.Path() / "file", {1, 2, 300, 400, false}, problem));
  EXPECT_NE(problem.find("window.txt"), std::string::npos) << problem;
}

}  // namespace
