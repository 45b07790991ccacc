// Reading a file whole: its size first, then one read of exactly that many bytes.
#include "platform/FileBytes.h"

#include <algorithm>
#include <fstream>

// Opens the file positioned at its end, so that the tell gives the size, then seeks back to the
// start for the read. An empty file gives an empty vector, which differs from the empty optional
// of a failure.
std::optional<std::vector<uint8_t>> ReadFileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in) return std::nullopt;
  const std::streamoff size = in.tellg();
  if (size < 0) return std::nullopt;
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) return std::nullopt;
  return bytes;
}

std::optional<std::vector<uint8_t>> ReadFileHead(const std::filesystem::path& file, std::size_t count, uint64_t& size) {
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in) return std::nullopt;
  const std::streamoff end = in.tellg();
  if (end < 0) return std::nullopt;
  // Set before the read, so the caller's size has changed even if the read then fails.
  size = static_cast<uint64_t>(end);
  std::vector<uint8_t> bytes(static_cast<size_t>(std::min<uint64_t>(size, count)));
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) return std::nullopt;
  return bytes;
}
