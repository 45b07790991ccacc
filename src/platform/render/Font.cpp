// Font: stb_truetype loading, metrics and the glyph cache, including grown coverage for outlines.
#include "platform/render/Font.h"

#include "platform/FileBytes.h"
#include "platform/render/GlyphOutline.h"
#include "platform/render/Utf8.h"

#include <stb/stb_truetype.h>

#include <algorithm>

namespace {

// Loads a TrueType font, checks its table directory and then answers metrics and glyph requests
// through stb_truetype. Sizes are pixels per em and pass through Scale, which limits them to this
// range. GetGlyph renders a glyph on first use and caches it by size, outline and index; outlined
// glyphs are grown from the cached plain one. EndFrame must be called once a frame, since it alone
// removes glyphs that are no longer used.
constexpr int MaxPixelSize = 1024;
constexpr int MaxOutline = 64;

// Reads a big-endian number of up to four bytes: 01 02 gives 258. The caller checks the range
// first.
uint32_t ReadBig(const std::vector<uint8_t>& d, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v = v << 8 | d[at + size_t(i)];
  return v;
}

// stb_truetype trusts the file's table directory; make sure every table lies inside the bytes.
bool TablesInside(const std::vector<uint8_t>& d, int offset) {
  if (offset < 0 || size_t(offset) + 12 > d.size()) return false;
  size_t count = ReadBig(d, size_t(offset) + 4, 2);
  size_t directory = size_t(offset) + 12;
  // A directory entry takes 16 bytes, so 10 tables at offset 0 need 12 + 160 = 172 bytes. The loop
  // below reads within that range.
  if (directory + 16 * count > d.size()) return false;
  for (size_t i = 0; i < count; ++i) {
    // Both are 64 bits wide because the sum of two 32-bit values could wrap and pass the check.
    uint64_t start = ReadBig(d, directory + 16 * i + 8, 4);
    uint64_t length = ReadBig(d, directory + 16 * i + 12, 4);
    if (start + length > d.size()) return false;
  }
  return true;
}

}  // namespace

Font::~Font() = default;

std::shared_ptr<Font> Font::LoadFile(const std::string& path, std::string& error) {
  // Far more than any font with the glyphs of a game.
  constexpr std::size_t mostFileBytes = 32u << 20;
  std::string problem;
  std::optional<std::vector<uint8_t>> bytes = ReadFileBytes(path, mostFileBytes, problem);
  if (!bytes) {
    error = "font file '" + path + "' " + problem;
    return nullptr;
  }
  return LoadMemory(std::move(*bytes), path, error);
}

std::shared_ptr<Font> Font::LoadMemory(std::vector<uint8_t> bytes, const std::string& name, std::string& error) {
  std::shared_ptr<Font> font(new Font());
  // stb_truetype keeps a pointer to these bytes, so they must be in their final place before
  // stbtt_InitFont and stay unchanged as long as the font lives.
  font->data = std::move(bytes);
  font->info = std::make_unique<stbtt_fontinfo>();
  // Data too short for a header gets -1, which TablesInside refuses before stbtt_InitFont runs.
  int offset = font->data.size() >= 12 ? stbtt_GetFontOffsetForIndex(font->data.data(), 0) : -1;
  if (!TablesInside(font->data, offset) || !stbtt_InitFont(font->info.get(), font->data.data(), offset)) {
    error = "font '" + name + "' is not a TrueType font";
    return nullptr;
  }
  font->replacementGlyph = stbtt_FindGlyphIndex(font->info.get(), int(ReplacementCharacter));
  // Index 0 means the font lacks the character. If "?" is lacking too, the font's own
  // missing-glyph shape is used.
  if (font->replacementGlyph == 0) font->replacementGlyph = stbtt_FindGlyphIndex(font->info.get(), '?');
  return font;
}

float Font::Scale(int pixelSize) const {
  // With 2048 units per em and size 32 the scale is 1/64, so an advance of 1024 units is 16
  // pixels.
  return stbtt_ScaleForMappingEmToPixels(info.get(), float(std::clamp(pixelSize, 1, MaxPixelSize)));
}

FontMetrics Font::Metrics(int pixelSize) const {
  int ascent, descent, gap;
  stbtt_GetFontVMetrics(info.get(), &ascent, &descent, &gap);
  float s = Scale(pixelSize);
  return {float(ascent) * s, float(descent) * s, float(gap) * s};
}

int Font::GlyphIndex(char32_t codepoint) const {
  int index = stbtt_FindGlyphIndex(info.get(), int(codepoint));
  return index != 0 ? index : replacementGlyph;
}

bool Font::HasGlyph(char32_t codepoint) const { return stbtt_FindGlyphIndex(info.get(), int(codepoint)) != 0; }

float Font::Advance(int glyphIndex, int pixelSize) const {
  int advance, bearing;
  stbtt_GetGlyphHMetrics(info.get(), glyphIndex, &advance, &bearing);
  return float(advance) * Scale(pixelSize);
}

float Font::Kerning(int leftGlyph, int rightGlyph, int pixelSize) const {
  return float(stbtt_GetGlyphKernAdvance(info.get(), leftGlyph, rightGlyph)) * Scale(pixelSize);
}

Glyph Font::Render(int glyphIndex, int pixelSize) const {
  float s = Scale(pixelSize);
  Glyph glyph;
  int x0, y0, x1, y1;
  glyph.advance = Advance(glyphIndex, pixelSize);
  stbtt_GetGlyphBitmapBox(info.get(), glyphIndex, s, s, &x0, &y0, &x1, &y1);
  // The box is relative to the pen position on the baseline with y down, so top is negative for a
  // glyph that rises above it.
  glyph.left = x0;
  glyph.top = y0;
  glyph.width = std::max(0, x1 - x0);
  glyph.height = std::max(0, y1 - y0);
  glyph.stride = Glyph::PaddedStride(glyph.width);
  glyph.coverage.assign(size_t(glyph.stride) * size_t(glyph.height), 0);
  // A space has an empty box and no coverage, but keeps its advance.
  if (!glyph.coverage.empty())
    stbtt_MakeGlyphBitmap(info.get(), glyph.coverage.data(), glyph.width, glyph.height, glyph.stride, s, s, glyphIndex);
  return glyph;
}

const Glyph& Font::GetGlyph(int glyphIndex, int pixelSize, int outline) {
  // Limiting comes before the key is built, so sizes 1024 and 5000 share one entry, and the
  // outline fits the 8 bits between glyph index and size.
  pixelSize = std::clamp(pixelSize, 1, MaxPixelSize);
  outline = std::clamp(outline, 0, MaxOutline);
  uint64_t key = uint64_t(pixelSize) << 40 | uint64_t(outline) << 32 | uint32_t(glyphIndex);
  if (auto found = cache.find(key); found != cache.end()) {
    found->second.used = period;
    return found->second.glyph;
  }
  // The inner call caches the plain glyph as an entry of its own, which ages separately.
  Glyph glyph = outline == 0 ? Render(glyphIndex, pixelSize) : GrowGlyph(GetGlyph(glyphIndex, pixelSize), outline);
  cacheBytes += glyph.coverage.size();
  // EndFrame can erase this entry, so don't keep the reference past it.
  return cache.emplace(key, Cached{std::move(glyph), period}).first->second.glyph;
}

void Font::EndFrame(int idleFrames) {
  // A period ends after idleFrames calls, or at once when the cache is over its limit.
  if (++framesInPeriod < idleFrames && cacheBytes <= kMostCacheBytes) return;
  framesInPeriod = 0;
  std::erase_if(cache, [this](const auto& entry) {
    // Only glyphs unused in the whole period go. With idleFrames at 60 and the cache within its
    // limit, a glyph leaves after 60 to 119 idle frames, depending on when in its period it was
    // last used.
    if (entry.second.used == period) return false;
    cacheBytes -= entry.second.glyph.coverage.size();
    return true;
  });
  ++period;
}
