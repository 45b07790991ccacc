// The canvas's edge cases as one table: fills (whole canvas, paint colour, lone pixel, black
// seeds, the threshold range, the lock fill across a stroke), the additive round brush, the
// brush-image stamp's clamps and the rhythm of a joining line.
#include <gtest/gtest.h>

#include "CanvasFixture.h"

namespace {
constexpr Rgba White{255, 255, 255, 255};
constexpr Rgba Red{255, 0, 0, 255};
constexpr Rgba Blue{0, 0, 255, 255};
constexpr Rgba OpaqueBlack{0, 0, 0, 255};
constexpr Rgba ClearBlack{0, 0, 0, 0};

class EatingPaintEdgeCases : public CanvasFixture {};

// Whole pixels are compared as packed words, so all four channels must agree and the two blacks
// stay apart by their alpha.
int CountOf(const EatingPaint& p, Rgba c) {
  int n = 0;
  for (std::size_t i = 0; i < p.pixels.pixelCount(); ++i) n += p.pixels.pixels()[i] == c.Pack();
  return n;
}

// The lock mask holds four bytes a pixel and the mark is the first of them, hence the step of 4.
int MarkCount(const EatingPaint& p) {
  int n = 0;
  for (std::size_t i = 0; i < p.lockMaskPixels.size(); i += 4) n += p.lockMaskPixels[i] == 1;
  return n;
}

// A brush image, row 0 at the bottom, every pixel `c` but the transparent corner (0, 0).
std::shared_ptr<Texture2D> Brush(int w, int h, Rgba c) {
  auto brush = std::make_shared<Texture2D>(w, h);
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) brush->SetPixel(i, j, {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f});
  // Set after the loops, which would otherwise paint over it. The one transparent corner shows
  // which way up a stamp lands, and that a 3 x 2 brush changes 5 pixels, not 6.
  brush->SetPixel(0, 0, Color::Clear());
  return brush;
}
}  // namespace

TEST_F(EatingPaintEdgeCases, EachCaseGivesTheBytesItsFormulaGives) {
  struct Case {
    const char* name;
    Rgba fill;
    std::function<void(EatingPaint&)> act;
    std::function<void(const EatingPaint&)> check;
  };
  // Each row starts from its own 12 x 6 canvas filled with `fill`, so the counts below are shares
  // of 72. The paint is red unless a row sets another.
  const Case cases[] = {
      {"white canvas, FloodFill anywhere: all red, the seed included", White, [](EatingPaint& p) { p.FloodFill(3, 2); },
       [](const EatingPaint& p) { EXPECT_EQ(CountOf(p, Red), 72); }},
      {"FloodFill on a pixel of the paint colour: no change", Red, [](EatingPaint& p) { p.FloodFill(1, 1); },
       [](const EatingPaint& p) { EXPECT_EQ(CountOf(p, Red), 72); }},
      {"a lone pixel of its own colour: unchanged", White,
       [](EatingPaint& p) {
         // A fill paints the neighbours that join, not the seed itself, which gets its colour only
         // when the walk comes back to it. With no blue neighbour nothing leads back to (4, 3).
         SetPixel(p, 4, 3, Blue);
         p.paintColor = OpaqueBlack;
         p.FloodFill(4, 3);
       },
       [](const EatingPaint& p) {
         EXPECT_EQ(PixelAt(p, 4, 3), Blue);
         EXPECT_EQ(CountOf(p, White), 71);
       }},
      {"canDrawOnBlack false: opaque black refused", OpaqueBlack,
       [](EatingPaint& p) {
         p.canDrawOnBlack = false;
         p.FloodFill(2, 2);
       },
       [](const EatingPaint& p) { EXPECT_EQ(CountOf(p, OpaqueBlack), 72); }},
      {"canDrawOnBlack false: transparent black filled", ClearBlack,
       [](EatingPaint& p) {
         // Same flag as in the row above, but a seed with alpha 0 does not count as black here, so
         // the fill goes ahead.
         p.canDrawOnBlack = false;
         p.FloodFill(2, 2);
       },
       [](const EatingPaint& p) { EXPECT_EQ(CountOf(p, Red), 72); }},
      {"threshold 128 from (200, 200, 200, 255): channels 72-255 join, alpha 127-255",
       {200, 200, 200, 255},
       [](EatingPaint& p) {
         // The limit is inclusive: 200 - 72 = 128 and 255 - 127 = 128 still pass, while the 71 and
         // the 126 below are 129 away. As (1, 0) is refused, this corner is reached through (0,
         // 1).
         SetPixel(p, 0, 0, {72, 255, 72, 127});    // joins
         SetPixel(p, 1, 0, {71, 200, 200, 255});   // one channel below 72
         SetPixel(p, 0, 5, {200, 200, 200, 126});  // alpha below 127
         p.paintThreshold = 128;
         p.FloodFillWithTreshold(4, 3);
       },
       [](const EatingPaint& p) {
         EXPECT_EQ(PixelAt(p, 0, 0), Red);
         EXPECT_EQ(PixelAt(p, 1, 0), (Rgba{71, 200, 200, 255}));
         EXPECT_EQ(PixelAt(p, 0, 5), (Rgba{200, 200, 200, 126}));
         EXPECT_EQ(CountOf(p, Red), 70);
         EXPECT_EQ(MarkCount(p), 70);  // the painted area is the new lock mask
         EXPECT_TRUE(Marked(p, 4, 3));
       }},
      {"LockAreaFill across a paint-coloured stroke marks both", White,
       [](EatingPaint& p) {
         // Red is the paint colour, and a lock fill lets both the seed's colour and the paint
         // colour join, so the walk crosses this column and marks it too.
         for (int y = 0; y < 6; ++y) SetPixel(p, 3, y, Red);   // the stroke cuts the canvas in two
         for (int y = 0; y < 6; ++y) SetPixel(p, 6, y, Blue);  // a wall of another colour
         p.LockAreaFill(0, 0);
       },
       [](const EatingPaint& p) {
         EXPECT_TRUE(Marked(p, 0, 0));
         EXPECT_TRUE(Marked(p, 3, 2));
         EXPECT_TRUE(Marked(p, 5, 5));
         EXPECT_FALSE(Marked(p, 6, 1));
         EXPECT_FALSE(Marked(p, 7, 1));
         // Columns 0 to 5 by 6 rows: the stroke at x = 3 is included, the wall at x = 6 stops the
         // walk.
         EXPECT_EQ(MarkCount(p), 6 * 6);
         EXPECT_EQ(CountOf(p, White), 60);  // lock fills paint nothing
       }},
      {"additive red, strength 0.5, on opaque white: (255, 127, 127, 255)", White,
       [](EatingPaint& p) {
         // Size 1 reaches the centre pixel alone, which leaves the other 71 white.
         p.brushSize = 1;
         p.DrawCircle(2, 2);
       },
       [](const EatingPaint& p) {
         // Half of the way from white to red: 255 - 127.5 = 127.5, truncated to 127, in green and
         // blue.
         EXPECT_EQ(PixelAt(p, 2, 2), (Rgba{255, 127, 127, 255}));
         EXPECT_EQ(CountOf(p, White), 71);
       }},
      {"additive paint with alpha below 255 leaves alpha",
       {255, 255, 255, 200},
       [](EatingPaint& p) {
         p.paintColor = {0, 0, 255, 128};
         p.brushSize = 1;
         p.DrawCircle(2, 2);
       },
       // t = 0.5 * 128 / 255: 255 - 255 * t = 191.0 (truncated), blue stays 255.
       [](const EatingPaint& p) {
         EXPECT_EQ(PixelAt(p, 2, 2), (Rgba{191, 191, 255, 200}));
       }},
      {"custom stamp, both flags false, near the left and bottom edges: x0 = 0, y0 = 1", White,
       [](EatingPaint& p) {
         p.customBrushes = {Brush(3, 2, Blue)};
         // Needed after each change of the brush image: it reads the image into the canvas's brush
         // bytes and sizes.
         p.ReadCurrentCustomBrush();
         // With additive colours off as well, the stamp writes transparent black instead of the
         // brush's blue, as the check shows.
         p.useCustomBrushAlpha = false;
         p.useAdditiveColors = false;
         p.DrawCustomBrush(0, 0);
       },
       [](const EatingPaint& p) {
         EXPECT_EQ(PixelAt(p, 0, 1), White);  // the brush's transparent corner
         EXPECT_EQ(PixelAt(p, 1, 1), ClearBlack);
         EXPECT_EQ(PixelAt(p, 2, 2), ClearBlack);
         EXPECT_EQ(PixelAt(p, 1, 0), White);  // the bottom row is never stamped
         EXPECT_EQ(CountOf(p, ClearBlack), 5);
       }},
      {"custom stamp near the right and top edges: x0 = texWidth - W, y0 = texHeight - H", White,
       [](EatingPaint& p) {
         p.customBrushes = {Brush(3, 2, Blue)};
         p.ReadCurrentCustomBrush();
         // The brush alpha flag keeps its default here, unlike in the row above, so the blue
         // arrives on the canvas.
         p.useAdditiveColors = false;  // brush colour and alpha copied
         p.DrawCustomBrush(11, 5);
       },
       [](const EatingPaint& p) {
         // The stamp is pushed back to x0 = 12 - 3 = 9 and y0 = 6 - 2 = 4, so the brush's
         // transparent corner falls here.
         EXPECT_EQ(PixelAt(p, 9, 4), White);
         EXPECT_EQ(PixelAt(p, 10, 4), Blue);
         EXPECT_EQ(PixelAt(p, 11, 5), Blue);
         EXPECT_EQ(CountOf(p, Blue), 5);
       }},
      {"line with brushSize 4 from (0, 0) to (10, 0): stamps at x = 2, 5, 8", White,
       [](EatingPaint& p) {
         p.customBrushes = {Brush(1, 1, Blue)};
         // In a 1 x 1 brush the transparent corner is the only pixel, so it must be made blue
         // again before the brush is read.
         p.customBrushes[0]->SetPixel(0, 0, {0, 0, 1, 1});
         p.ReadCurrentCustomBrush();  // a one-pixel stamp shows where each stamp lands (row 1)
         p.useAdditiveColors = false;
         p.brushSize = 4;
         p.DrawLineWithBrush({0, 0}, {10.7f, 0.2f});
       },
       [](const EatingPaint& p) {
         // The whole row is compared, so a stamp at either end of the line, x = 0 or x = 10, would
         // fail too.
         for (int x = 0; x < 12; ++x) EXPECT_EQ(PixelAt(p, x, 1), (x == 2 || x == 5 || x == 8) ? Blue : White) << x;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EatingPaint* paint = MakeSmallCanvas(12, 6, c.fill);
    // The counts rest on this size. A failure here ends the whole test, later rows included.
    ASSERT_EQ(paint->texWidth, 12);
    c.act(*paint);
    c.check(*paint);
  }
}
