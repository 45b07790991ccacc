// Image: an RGBA8 pixel buffer (rows top to bottom, packed as Rgba::Pack) with PNG and
// stb_image loading and PNG saving. It owns its pixels and knows whether they are premultiplied.
//
// NOTE: Textures are kept premultiplied for drawing (Premultiply() once after loading): that makes
// source-over a single multiply-add per channel and keeps bilinear filtering free of dark fringes.
// Files are always read and written with straight alpha.
//
// Premultiplying also records, row by row, where the picture is fully transparent and where it is
// fully opaque, so drawing can skip the one and copy the other. Any mutable access to the pixels
// forgets that record; a buffer marked premultiplied with SetPremultiplied() has none.
//
// Every content an image ever holds carries a stamp unique in the process (copies share it, any
// mutable access takes a new one), so a cache of derived pictures never serves a stale one.
#pragma once

#include "platform/ZeroedAllocator.h"
#include "platform/render/PixelRect.h"
#include "platform/render/Rgba.h"
#include "platform/render/SpanBlend.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

class Image {
 public:
  Image() = default;
  // A clear picture (fill 0) touches none of its pixels until they are drawn or read.
  Image(int width, int height, Rgba fill = {});

  // The most pixels a picture may have to be decoded (4096 x 4096, 64 MiB of RGBA): a few
  // bytes of a compressed file can claim far more, and a downloaded banner is outside input.
  static constexpr int64_t kMaxPixels = int64_t(4096) * 4096;

  // Any format stb_image reads (PNG, JPEG, BMP, TGA, GIF...). On failure returns an empty image
  // and sets `error` to a message that names the file and the reason; a picture of more than
  // kMaxPixels is refused, naming its size, before any pixel is decoded.
  static Image LoadFile(const std::string& path, std::string& error);
  // The same from bytes in memory; `name` stands for the source in messages.
  static Image LoadMemory(std::span<const uint8_t> bytes, const std::string& name, std::string& error);
  // The size of the picture in a file, from its header alone; false with `error` set (naming
  // the file) when it cannot be read, is no picture stb_image knows, or has more than kMaxPixels.
  static bool ReadSize(const std::string& path, int& width, int& height, std::string& error);
  // Writes straight-alpha RGBA PNG; false with a message naming the file on failure.
  bool SavePng(const std::string& path, std::string& error) const;
  // The same PNG's bytes, to be written by the caller; empty with `error` set on failure.
  std::string EncodePng(std::string& error) const;

  int Width() const { return width; }
  int Height() const { return height; }
  bool Empty() const { return pixels.empty(); }
  bool IsPremultiplied() const { return premultiplied; }

  uint32_t* Row(int y) {
    Touch();
    return pixels.data() + size_t(y) * size_t(width);
  }
  const uint32_t* Row(int y) const { return pixels.data() + size_t(y) * size_t(width); }
  Rgba At(int x, int y) const { return Rgba::Unpack(Row(y)[x]); }
  void Set(int x, int y, Rgba c) { Row(y)[x] = c.Pack(); }
  std::span<uint32_t> Pixels() {
    Touch();
    return pixels;
  }
  std::span<const uint32_t> Pixels() const { return pixels; }
  // One entry per row once Premultiply() or AssignPremultiplied() has run; empty when unknown.
  // NOTE: a row pointer taken before premultiplying and written through afterwards bypasses this.
  std::span<const AlphaRuns> Coverage() const { return coverage; }
  // True when the coverage is known and every pixel of `rect` is opaque.
  bool IsOpaque(const PixelRect& rect) const;
  uint64_t Stamp() const {
    if (stamp == 0) stamp = NewStamp();
    return stamp;
  }

  void Fill(Rgba c);
  void Premultiply();
  void Unpremultiply();
  // Becomes a premultiplied copy of `source` in one pass, converting straight pixels on the way
  // (cheaper than copying and premultiplying: each pixel is read and written once).
  void AssignPremultiplied(const Image& source);
  // Becomes what Image(width, height, fill) makes, in its own buffer when that holds enough
  // pixels: a buffer in use is already in memory, where a new one costs its page faults.
  void Reuse(int width, int height, Rgba fill = {});
  // Hands over the pixels, rows top down, and leaves the image empty (0 x 0).
  ZeroedVector<uint32_t> TakePixels();
  // Marks the pixels as premultiplied without converting them (for buffers written premultiplied).
  void SetPremultiplied(bool value) {
    Touch();
    premultiplied = value;
  }
  // The same, for pixels that are done and will be drawn from: their coverage is recorded.
  void MarkPremultiplied();
  // The same for a picture made clear and drawn only in rows [top, bottom): those rows are
  // measured and the others recorded clear without being read.
  void MarkPremultiplied(int top, int bottom);
  // Lets write(row, y) change rows [top, bottom) in place (row points at the row's first
  // pixel). The content takes a new stamp and, when the coverage is known, it is measured again
  // for those rows alone: a few rows changed cost those rows, not the whole picture.
  template <class Write>
  void RewriteRows(int top, int bottom, Write write) {
    stamp = 0;
    for (int y = std::max(top, 0); y < std::min(bottom, height); ++y) {
      uint32_t* row = pixels.data() + size_t(y) * size_t(width);
      write(row, y);
      if (!coverage.empty()) coverage[size_t(y)] = MeasureAlphaRuns(row, size_t(width));
    }
  }

 private:
  int width = 0;
  int height = 0;
  bool premultiplied = false;
  ZeroedVector<uint32_t> pixels;
  std::vector<AlphaRuns> coverage;
  mutable uint64_t stamp = 0;  // 0 until asked for: mutable access stays two stores

  static uint64_t NewStamp();
  void Touch() {
    coverage.clear();
    stamp = 0;
  }
  void MeasureCoverage();
};
