// ResampleCache: lookup, ageing and the byte budget.
#include "platform/render/ResampleCache.h"

#include <algorithm>
#include <cstring>

namespace {

size_t PictureBytes(const Image& picture) { return size_t(picture.Width()) * size_t(picture.Height()) * 4; }

// The float's bits (std::bit_cast, which the WebAssembly compiler's library lacks).
uint32_t Bits(float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

void Mix(size_t& hash, uint64_t value) { hash ^= size_t(value) + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2); }

void Mix(size_t& hash, const PixelRect& r) {
  // The casts through uint32_t keep a negative x or y from sign-extending over the other half of
  // the word.
  Mix(hash, uint64_t(uint32_t(r.x)) << 32 | uint32_t(r.y));
  Mix(hash, uint64_t(uint32_t(r.width)) << 32 | uint32_t(r.height));
}

}  // namespace

size_t ResampleCache::KeyHash::operator()(const Key& key) const {
  size_t hash = 0;
  Mix(hash, key.stamp);
  Mix(hash, key.source);
  Mix(hash, uint64_t(Bits(key.scaleX)) << 32 | Bits(key.scaleY));
  Mix(hash, uint64_t(Bits(key.phaseX)) << 32 | Bits(key.phaseY));
  Mix(hash, key.nearest);
  Mix(hash, key.extent);
  return hash;
}

void ResampleCache::SetBudget(size_t budgetBytes) {
  budget = budgetBytes;
  if (bytes > budget) Evict({});
}

void ResampleCache::BeginFrame() {
  ++frame;
  madeThisFrame = 0;
  for (auto at = entries.begin(); at != entries.end();) {
    // Drop erases the entry and invalidates its iterator, so the successor is taken first.
    auto next = std::next(at);
    // An entry last drawn in frame 10 survives through frame 70 and goes at 71, along with its
    // refused flag, so that key may be tried again.
    if (frame - at->second.lastDrawn > MaxIdleFrames) Drop(at);
    at = next;
  }
}

const Image* ResampleCache::Find(const Key& key, bool& makeNow) {
  makeNow = false;
  auto [at, inserted] = entries.try_emplace(key);
  Entry& entry = at->second;
  // Read before the overwrite below, because the test for a repeated draw needs the earlier frame
  // number.
  const long previous = entry.lastDrawn;
  entry.lastDrawn = frame;
  if (!entry.picture.Empty()) return &entry.picture;
  // Drawn in this frame or the last one as well: a picture that stays, not a pulse coming round
  // to the same scale again.
  const size_t made = size_t(key.extent.width) * size_t(key.extent.height) * 4;
  // A new entry's lastDrawn of 0 would look recent in frames 0 and 1, hence the inserted test. The
  // first picture of a frame may exceed the limit: at 1 MiB, a 600 x 600 one (1,440,000 bytes) is
  // still made, but everything after it waits.
  makeNow = !inserted && !entry.refused && frame - previous <= 1 &&
            (madeThisFrame == 0 || madeThisFrame + made <= madeBytesPerFrame);
  return nullptr;
}

Image ResampleCache::Spare(int width, int height) {
  const size_t wanted = size_t(std::max(width, 0)) * size_t(std::max(height, 0)) * 4;
  auto spare = entries.end();
  for (auto at = entries.begin(); at != entries.end(); ++at) {
    const size_t size = PictureBytes(at->second.picture);
    // For 1,000,000 wanted bytes, buffers of 1,000,000 to 1,250,000 qualify. Entries without a
    // picture have size 0 and are passed over.
    if (frame - at->second.lastDrawn > 1 && size > 0 && size >= wanted && size <= wanted + wanted / 4 &&
        (spare == entries.end() || at->second.lastDrawn < spare->second.lastDrawn))
      spare = at;
  }
  if (spare == entries.end()) return Image(width, height);
  Image picture = std::move(spare->second.picture);
  // Must precede Reuse, which is given the new dimensions, while the total still counts the old
  // ones.
  bytes -= PictureBytes(picture);
  entries.erase(spare);
  picture.Reuse(width, height);
  return picture;
}

const Image* ResampleCache::Store(const Key& key, Image picture) {
  Entry& entry = entries[key];
  entry.lastDrawn = frame;
  const size_t size = PictureBytes(picture);
  madeThisFrame += size;
  if (picture.Empty() || size > budget) {
    entry.refused = true;
    return nullptr;
  }
  // The difference may wrap when the new picture is smaller, but unsigned arithmetic still leaves
  // the right total.
  bytes += size - PictureBytes(entry.picture);
  entry.picture = std::move(picture);
  if (bytes > budget) Evict(key);
  // Evict spares this key, and erasing other map entries leaves its address valid.
  return &entries[key].picture;
}

// Drops the least recently drawn pictures other than `keep` until the budget holds.
void ResampleCache::Evict(const Key& keep) {
  while (bytes > budget) {
    auto oldest = entries.end();
    for (auto at = entries.begin(); at != entries.end(); ++at)
      if (!at->second.picture.Empty() && !(at->first == keep) &&
          (oldest == entries.end() || at->second.lastDrawn < oldest->second.lastDrawn))
        oldest = at;
    // Only `keep` or entries without pictures remain, so nothing more can be freed.
    if (oldest == entries.end()) return;
    Drop(oldest);
  }
}

void ResampleCache::Drop(std::unordered_map<Key, Entry, KeyHash>::iterator at) {
  bytes -= PictureBytes(at->second.picture);
  entries.erase(at);
}
