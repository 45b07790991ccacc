// ResampleCache: the pictures of axis-aligned scaled draws, resampled once and then blitted
// unscaled, for textures drawn at the same scale and sub-pixel phase frame after frame. It owns
// the pictures; the Rasterizer makes them (see Rasterizer::UseResampleCache).
//
// A key holds everything the resampled pixels depend on: the source's content stamp and
// rectangle, the scale, the fractional part of the offset, the filter and the covered pixels
// relative to the offset's whole part. A pulsing or moving widget therefore never meets a stale
// picture; it gets no picture at all, since a key is resampled only when it is drawn again in
// the same frame or the next (a pulse that comes round to the same scale a second later does
// not fill the cache with its steps). Pictures not drawn for a second's worth of frames are dropped, and beyond the
// byte budget the least recently drawn go first. A frame makes pictures of at most 1 MiB
// beyond its first, so a screen just shown has its pictures made over a few frames (drawn the
// direct way, to the same bytes, until then), not all in one long frame.
#pragma once

#include "platform/render/Image.h"
#include "platform/render/PixelRect.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>

class ResampleCache {
 public:
  struct Key {
    uint64_t stamp;
    PixelRect source;
    float scaleX, scaleY;
    float phaseX, phaseY;
    bool nearest;
    PixelRect extent;  // covered target pixels, relative to the floor of the offset

    bool operator==(const Key&) const = default;
  };

  static constexpr long MaxIdleFrames = 60;
  // An eighth of a 1080 x 1920 framebuffer: a picture made costs about four times its direct
  // draw (the new memory's page faults), so a new screen's buttons and panels are made one or
  // two a frame, each frame within twice a usual one, rather than several in one long frame.
  static constexpr size_t MadeBytesPerFrame = 1u << 20;

  explicit ResampleCache(size_t budgetBytes, size_t madePerFrame = MadeBytesPerFrame)
      : budget(budgetBytes), madeBytesPerFrame(madePerFrame) {}

  void SetBudget(size_t budgetBytes);
  // Starts a frame: pictures idle for more than MaxIdleFrames frames are dropped.
  void BeginFrame();
  // The picture of `key`, or null; then `makeNow` says whether the key was drawn in this or the
  // last frame before and a picture is worth making (Store it, or an empty image when it cannot
  // be made) and this frame has made few enough.
  const Image* Find(const Key& key, bool& makeNow);
  // A clear width x height picture to resample into: the buffer of a picture that was not drawn
  // in this frame or the last and holds that many pixels or up to a quarter more, taken from the
  // cache (the longest idle first), else a new one. A screen's background at a scale replaces
  // the last screen's without a fresh mapping's page faults, and the old one is not unmapped later.
  Image Spare(int width, int height);
  // Keeps `picture` for `key` unless it alone exceeds the budget; the kept picture or null.
  const Image* Store(const Key& key, Image picture);

  size_t Bytes() const { return bytes; }
  size_t Count() const { return entries.size(); }

 private:
  struct KeyHash {
    size_t operator()(const Key& key) const;
  };
  struct Entry {
    Image picture;
    long lastDrawn = 0;
    bool refused = false;  // cannot be made or kept: stop asking
  };

  void Evict(const Key& keep);
  void Drop(std::unordered_map<Key, Entry, KeyHash>::iterator at);

  std::unordered_map<Key, Entry, KeyHash> entries;
  size_t budget;
  size_t madeBytesPerFrame;
  size_t bytes = 0;
  size_t madeThisFrame = 0;
  long frame = 0;
};
