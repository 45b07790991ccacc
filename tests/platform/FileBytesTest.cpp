// Reading files with a cap: a file of exactly the cap is read whole, one byte more is refused
// without reading past cap + 1 bytes, a head read gives the whole file's size, and a file read
// in pieces adds up to the file.
#include "platform/FileBytes.h"

#include <gtest/gtest.h>

#include <fstream>

#include "TempDirectory.h"

namespace {

TEST(FileBytes, AFileIsReadWholeUpToItsCapAndRefusedPastIt) {
  TempDirectory dir;
  const std::filesystem::path file = dir.Path() / "data.bin";
  struct Case {
    std::size_t size, cap;
    bool read;
  };
  for (const Case c : {Case{0, 0, true}, Case{100, 100, true}, Case{101, 100, false}, Case{5000, 8192, true},
                       Case{(1u << 20) + 1, 1u << 20, false}}) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << std::string(c.size, 'x');
    std::string problem;
    const auto bytes = ReadFileBytes(file, c.cap, problem);
    EXPECT_EQ(bytes.has_value(), c.read) << c.size << " of " << c.cap;
    if (bytes) EXPECT_EQ(bytes->size(), c.size);
    else EXPECT_EQ(problem, TooLargeProblem(c.cap));
  }
  EXPECT_EQ(TooLargeProblem(1u << 20), "is larger than 1 MiB, the most it may be");
  EXPECT_EQ(TooLargeProblem(100), "is larger than 100 bytes, the most it may be");
}

TEST(FileBytes, AHeadIsAtMostItsCountWithTheWholeSize) {
  TempDirectory dir;
  const std::filesystem::path file = dir.Path() / "data.bin";
  std::ofstream(file, std::ios::binary) << std::string(300, 'y');
  std::string problem;
  uint64_t size = 0;
  const auto head = ReadFileHead(file, 64, size, problem);
  ASSERT_TRUE(head) << problem;
  EXPECT_EQ(head->size(), 64u);
  EXPECT_EQ(size, 300u);
  EXPECT_FALSE(ReadFileHead(dir.Path() / "missing", 64, size, problem));
  EXPECT_EQ(problem, "does not exist");
}

// Pieces come through one small buffer: a file several buffers long arrives whole and in order,
// one over the cap is refused, and a directory is refused before anything is read.
TEST(FileBytes, PiecesAddUpToTheFileUpToItsCap) {
  TempDirectory dir;
  const std::filesystem::path file = dir.Path() / "data.bin";
  std::string bytes;
  for (int i = 0; i < 300000; ++i) bytes += static_cast<char>(i * 7 % 251);
  std::ofstream(file, std::ios::binary) << bytes;
  std::string joined, problem;
  int pieces = 0;
  const auto take = [&](std::span<const uint8_t> piece) {
    joined.append(reinterpret_cast<const char*>(piece.data()), piece.size());
    ++pieces;
  };
  ASSERT_TRUE(ReadFilePieces(file, bytes.size(), take, problem)) << problem;
  EXPECT_EQ(joined, bytes);
  EXPECT_GT(pieces, 1);
  EXPECT_FALSE(ReadFilePieces(file, bytes.size() - 1, take, problem));
  EXPECT_EQ(problem, TooLargeProblem(bytes.size() - 1));
  EXPECT_FALSE(ReadFilePieces(dir.Path(), 100, take, problem));
  EXPECT_EQ(problem, "is a directory, not a regular file");
}

}  // namespace
