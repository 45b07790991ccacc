// Font: a TrueType font read with stb_truetype, with glyph coverage bitmaps rendered on demand
// and cached per glyph, pixel size and outline width. It owns the font file's bytes and the cache.
//
// NOTE: main thread only (the cache is unsynchronised). Sizes are em sizes in pixels. Loading
// checks the file's table directory; the tables' contents are trusted, so load only shipped fonts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct stbtt_fontinfo;

struct Glyph {
  int width = 0;
  int height = 0;
  // Offset of the bitmap's top-left corner from the pen position on the baseline (y down).
  int left = 0;
  int top = 0;
  float advance = 0;
  // Bytes from one row of `coverage` to the next: `width` rounded up to a multiple of 8, the
  // padding empty.
  int stride = 0;
  std::vector<uint8_t> coverage;

  // Rows padded with empty coverage to whole blend chunks, so drawing never takes the slow
  // per-pixel remainder of the mask kernel.
  static int PaddedStride(int width) { return (width + 7) & ~7; }
};

struct FontMetrics {
  float ascent = 0;   // above the baseline, positive
  float descent = 0;  // below the baseline, negative
  float lineGap = 0;
};

class Font {
 public:
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // On failure returns null and sets `error` to a message naming the file.
  static std::shared_ptr<Font> LoadFile(const std::string& path, std::string& error);
  static std::shared_ptr<Font> LoadMemory(std::vector<uint8_t> bytes, const std::string& name, std::string& error);

  FontMetrics Metrics(int pixelSize) const;
  // The glyph for `codepoint`, or the font's replacement glyph (U+FFFD, else "?") if it has none.
  int GlyphIndex(char32_t codepoint) const;
  bool HasGlyph(char32_t codepoint) const;
  float Advance(int glyphIndex, int pixelSize) const;
  float Kerning(int leftGlyph, int rightGlyph, int pixelSize) const;
  // Coverage of the glyph; with `outline` > 0 the coverage grown by that many pixels all round
  // (the bitmap then starts `outline` pixels further up and left).
  const Glyph& GetGlyph(int glyphIndex, int pixelSize, int outline = 0);
  // Once a frame, after drawing: every `idleFrames` calls, forgets the glyphs not asked for since
  // the last such sweep (sizes a scaling animation passed through), so the cache keeps to what
  // is on screen; while the cache holds more than kMostCacheBytes, it sweeps at every call, so
  // the large glyphs that a growing label's pictures were made from do not stay for long.
  // References from GetGlyph do not outlive the frame.
  void EndFrame(int idleFrames);
  static constexpr size_t kMostCacheBytes = 512 * 1024;
  // The bytes of the cached glyphs' coverage.
  size_t CacheBytes() const { return cacheBytes; }

 private:
  Font() = default;
  float Scale(int pixelSize) const;
  Glyph Render(int glyphIndex, int pixelSize) const;

  std::vector<uint8_t> data;
  std::unique_ptr<stbtt_fontinfo> info;
  int replacementGlyph = 0;
  struct Cached {
    Glyph glyph;
    long used = 0;  // the sweep period it was last asked for in
  };
  std::unordered_map<uint64_t, Cached> cache;
  size_t cacheBytes = 0;
  long period = 0;
  int framesInPeriod = 0;
};
