// TextLayout: line breaking at "\n", kerning-aware advances and box alignment.
#include "platform/render/TextLayout.h"

#include "platform/render/Utf8.h"

#include <algorithm>

// Decodes the text once and lays out glyph runs line by line, each glyph's x being the advance and
// kerning summed so far. Measuring and placing then reuse those runs without touching the font
// again. Even empty text yields one line, which keeps the line count behind the height at least
// one.
TextLayout::TextLayout(const Font& font, std::string_view text, int pixelSize, float lineSpacing)
    : metrics(font.Metrics(pixelSize)), lineHeight((metrics.ascent - metrics.descent + metrics.lineGap) * lineSpacing) {
  lines.emplace_back();
  int previous = 0;
  for (char32_t cp : DecodeUtf8(text)) {
    if (cp == U'\n') {
      lines.emplace_back();
      previous = 0;
      continue;
    }
    if (cp == U'\r') continue;
    int glyph = font.GlyphIndex(cp);
    Line& line = lines.back();
    // Zero means there is no left neighbour: at a line start, and also after a glyph whose index
    // is 0.
    if (previous != 0) line.width += font.Kerning(previous, glyph, pixelSize);
    line.glyphs.push_back({glyph, line.width, 0});
    line.width += font.Advance(glyph, pixelSize);
    previous = glyph;
  }
}

float TextLayout::Width() const {
  float width = 0;
  for (const Line& line : lines) width = std::max(width, line.width);
  return width;
}

float TextLayout::Height() const { return metrics.ascent - metrics.descent + float(lines.size() - 1) * lineHeight; }

std::vector<PlacedGlyph> TextLayout::Place(float boxWidth, float boxHeight, HAlign hAlign, VAlign vAlign) const {
  float slack = boxHeight - Height();
  // Slack is negative when the text is taller than the box, so a 60 high text in a 40 high box
  // starts 20 above it with Bottom and 10 above with Middle.
  float baseline = metrics.ascent + (vAlign == VAlign::Top ? 0 : vAlign == VAlign::Middle ? slack / 2 : slack);
  std::vector<PlacedGlyph> placed;
  for (const Line& line : lines) {
    float free = boxWidth - line.width;
    float x = hAlign == HAlign::Left ? 0 : hAlign == HAlign::Center ? free / 2 : free;
    for (const PlacedGlyph& g : line.glyphs) placed.push_back({g.glyph, x + g.x, baseline});
    baseline += lineHeight;
  }
  return placed;
}
