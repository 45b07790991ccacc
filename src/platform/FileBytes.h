// FileBytes: reading the files the program is given (assets, scenes, cached videos) safely:
// only a regular file is opened (a FIFO, a device or a directory is refused before anything
// could block on it), and no read goes past the caller's cap, so a file that never ends or
// a huge one costs at most cap + 1 bytes. Reads are whole: one read, not a byte at a time.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

// Opens `file` for reading if it is a regular file: a descriptor, or -1 with `problem` in
// words ("does not exist", "is a FIFO, not a regular file"). The caller closes it.
int OpenRegularFile(const std::filesystem::path& file, std::string& problem);
// The same, as a stream for reading; null with `problem`. The caller closes it.
std::FILE* OpenRegularFileStream(const std::filesystem::path& file, std::string& problem);
// The file's bytes, or nothing with `problem` when it cannot be opened or read or holds
// more than `cap` bytes.
std::optional<std::vector<uint8_t>> ReadFileBytes(const std::filesystem::path& file, std::size_t cap,
                                                  std::string& problem);
// The file's bytes handed to `take` a piece at a time, through one small buffer: false with
// `problem` when it cannot be opened or read or holds more than `cap` bytes (the pieces handed
// over by then are all `take` saw).
bool ReadFilePieces(const std::filesystem::path& file, std::size_t cap,
                    const std::function<void(std::span<const uint8_t>)>& take, std::string& problem);
// At most the first `count` bytes of the file, with the whole file's size in `size`.
std::optional<std::vector<uint8_t>> ReadFileHead(const std::filesystem::path& file, std::size_t count, uint64_t& size,
                                                 std::string& problem);
// "is larger than 16 MiB, the most it may be", for a file over `cap`.
std::string TooLargeProblem(std::size_t cap);
