// GlyphOutline: a glyph's coverage grown by a disc for outlined text. The disc has a soft,
// one-pixel rim: an offset d weighs clamp(radius + 0.5 - |d|, 0, 1), taken to 1/256, and each
// grown pixel is the largest weighted coverage under the disc.
//
// The disc is cut into rows: a row of the disc is a run of full weight (a sliding maximum, grown
// one column at a time) plus the few rim columns at its ends, so a glyph costs about 4 x radius
// vector passes over its rows instead of one pass per disc pixel, with the same bytes.
#pragma once

#include "platform/render/Font.h"

Glyph GrowGlyph(const Glyph& glyph, int radius);
