// Reading a streamed clip's file into its ring.
#include "platform/audio/ClipStream.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/FileBytes.h"

namespace {
// Frames read from the file at a time.
constexpr uint64_t chunkFrames = 4096;
}  // namespace

ClipStream::~ClipStream() { Close(); }

bool ClipStream::Open(std::shared_ptr<const AudioClip> streamed) {
  Close();
  std::lock_guard<std::mutex> guard(fillLock);
  // The file was a regular one when the clip was made; whatever stands there now must be too.
  std::string problem;
  file = OpenRegularFileStream(streamed->file().path, problem);
  if (!file) return false;
  clip = std::move(streamed);
  channels = clip->channels();
  ring.resize(ringFrames * static_cast<uint64_t>(channels));
  bytes.resize(chunkFrames * 2u * static_cast<uint64_t>(channels));
  filled = 0;
  failed.store(false, std::memory_order_relaxed);
  written.store(0, std::memory_order_relaxed);
  needed.store(0, std::memory_order_relaxed);
  return true;
}

void ClipStream::Close() {
  std::lock_guard<std::mutex> guard(fillLock);
  if (file) std::fclose(file);
  file = nullptr;
  clip.reset();
}

void ClipStream::Fill() {
  std::lock_guard<std::mutex> guard(fillLock);
  if (!clip || failed) return;
  // Pairs with the release in Need: frames below this one are done with, so their slots may be
  // overwritten.
  const uint64_t need = needed.load(std::memory_order_acquire);
  // The voice skipped past what was read: what lies between is never played.
  filled = std::max(filled, need);
  const uint64_t frames = static_cast<uint64_t>(clip->frames());
  // Frames from need up to this limit have distinct slots in the ring, so nothing the voice may
  // still read is overwritten.
  const uint64_t limit = need + ringFrames;
  while (filled < limit) {
    // The clip must have at least one frame here; the mixer turns empty clips away before it opens
    // a stream.
    const uint64_t clipFrame = filled % frames;
    // One read may not cross the limit, the clip's end, the ring's end or the byte buffer. With
    // need 10000, filled 65000 and a clip of 100000 frames these leave 10536, 35000, 536 and 4096,
    // so 536 frames are read and the next read starts at slot 0.
    const uint64_t count =
        std::min({limit - filled, frames - clipFrame, ringFrames - filled % ringFrames, chunkFrames});
    if (!Read(clipFrame, count, &ring[(filled % ringFrames) * static_cast<uint64_t>(channels)])) {
      failed.store(true, std::memory_order_release);
      return;
    }
    filled += count;
    // Published after the samples are in the ring, so a voice that sees the new count also sees
    // them.
    written.store(filled, std::memory_order_release);
  }
}

bool ClipStream::Read(uint64_t clipFrame, uint64_t count, int16_t* into) {
  const uint64_t blockAlign = 2u * static_cast<uint64_t>(channels);
  const auto at = static_cast<long>(clip->file().offset + clipFrame * blockAlign);
  const std::size_t size = count * blockAlign;
  if (std::fseek(file, at, SEEK_SET) != 0 || std::fread(bytes.data(), 1, size, file) != size) return false;
  // Little-endian in the file, whatever the host is.
  for (std::size_t i = 0; i < size / 2; ++i)
    into[i] = static_cast<int16_t>(static_cast<uint16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8));
  return true;
}
