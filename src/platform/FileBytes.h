// FileBytes: a whole file read into memory in one read, for the loaders of pictures, sounds and
// fonts (a stream iterator would go a byte at a time), or only its head.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

// The file's bytes, or nothing when it cannot be opened or read.
std::optional<std::vector<uint8_t>> ReadFileBytes(const std::filesystem::path& file);
// At most the first `count` bytes of the file, with the whole file's size in `size`.
std::optional<std::vector<uint8_t>> ReadFileHead(const std::filesystem::path& file, std::size_t count, uint64_t& size);
