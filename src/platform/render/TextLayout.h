// TextLayout: splits UTF-8 text into lines at "\n", measures it at one pixel size and places its
// glyphs aligned inside a box. It owns the glyph runs; the font must outlive it.
#pragma once

#include "platform/render/Font.h"

#include <string_view>
#include <vector>

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

// A glyph's pen position on its baseline, relative to the box's top-left corner (y down).
struct PlacedGlyph {
  int glyph = 0;
  float x = 0;
  float y = 0;
};

class TextLayout {
 public:
  // `lineSpacing` multiplies the font's own distance between baselines.
  TextLayout(const Font& font, std::string_view text, int pixelSize, float lineSpacing = 1.0f);

  // Width of the widest line (pen advance) and height from the first line's ascent to the last
  // line's descent.
  float Width() const;
  float Height() const;
  int LineCount() const { return int(lines.size()); }

  std::vector<PlacedGlyph> Place(float boxWidth, float boxHeight, HAlign hAlign, VAlign vAlign) const;

 private:
  struct Line {
    std::vector<PlacedGlyph> glyphs;  // x along the line, y unused
    float width = 0;
  };

  std::vector<Line> lines;
  FontMetrics metrics;
  float lineHeight;
};
