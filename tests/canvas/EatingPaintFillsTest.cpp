// The eight fills against a plain breadth-first walk written from their rules: on blocky
// pictures with isolated pixels, black and transparent areas and near colours, every fill
// from many seeds must leave the canvas and the lock mask byte for byte as the walk does.
// Also the seeds off the canvas, a missing mask image and the lock mask a refused fill keeps.
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>

#include "CanvasFixture.h"

namespace {
using Bytes = std::vector<std::uint8_t>;

// The state one fill reads and writes, as plain byte arrays.
struct State {
  int w = 0, h = 0;
  Bytes pixels, mask, lock;
  bool operator==(const State&) const = default;
};

struct Rules {
  bool onMask;  // compares the mask image instead of the canvas
  bool paints;
  bool marks;  // makes a new lock mask and marks (all but FloodFill)
  // The neighbour's channel v may join, for the seed's channel s and the paint colour's p.
  bool (*joins)(int v, int s, int p, int threshold);
  // The last column of the table: the seed is refused.
  bool (*refuses)(const std::uint8_t* s, Rgba paint, bool canDrawOnBlack);
};

bool OpaqueBlack(const std::uint8_t* s) { return s[3] != 0 && s[0] == 0 && s[1] == 0 && s[2] == 0; }
bool IsPaint(const std::uint8_t* s, Rgba p) { return s[0] == p.r && s[1] == p.g && s[2] == p.b && s[3] == p.a; }

bool Equal(int v, int s, int, int) { return v == s; }
bool Near(int v, int s, int, int t) { return std::abs(v - s) <= t; }
bool EqualOrPaint(int v, int s, int p, int) { return v == s || v == p; }
bool NearOrPaint(int v, int s, int p, int t) { return std::abs(v - s) <= t || std::abs(v - p) <= t; }

bool RefuseBlackOrPaint(const std::uint8_t* s, Rgba p, bool onBlack) {
  return (OpaqueBlack(s) && !onBlack) || IsPaint(s, p);
}
bool RefuseClear(const std::uint8_t* s, Rgba, bool onBlack) { return s[3] == 0 && !onBlack; }
bool RefuseOpaqueOrPaint(const std::uint8_t* s, Rgba p, bool onBlack) {
  return (s[3] != 0 && !onBlack) || IsPaint(s, p);
}
bool RefuseBlack(const std::uint8_t* s, Rgba, bool onBlack) { return OpaqueBlack(s) && !onBlack; }

struct Fill {
  const char* name;
  void (EatingPaint::*run)(int, int);
  Rules rules;
};
const Fill Fills[] = {
    {"FloodFill", &EatingPaint::FloodFill, {false, true, false, Equal, RefuseBlackOrPaint}},
    {"FloodFillWithTreshold", &EatingPaint::FloodFillWithTreshold, {false, true, true, Near, RefuseBlackOrPaint}},
    {"FloodFillMaskOnly", &EatingPaint::FloodFillMaskOnly, {true, true, true, Equal, RefuseClear}},
    {"FloodFillMaskOnlyWithThreshold",
     &EatingPaint::FloodFillMaskOnlyWithThreshold,
     {true, true, true, Near, RefuseOpaqueOrPaint}},
    {"LockAreaFill", &EatingPaint::LockAreaFill, {false, false, true, EqualOrPaint, RefuseBlack}},
    {"LockAreaFillMaskOnly", &EatingPaint::LockAreaFillMaskOnly, {true, false, true, EqualOrPaint, RefuseBlack}},
    {"LockMaskFillWithThreshold",
     &EatingPaint::LockMaskFillWithThreshold,
     {false, false, true, NearOrPaint, RefuseBlack}},
    {"LockAreaFillWithThresholdMaskOnly",
     &EatingPaint::LockAreaFillWithThresholdMaskOnly,
     {true, false, true, Near, RefuseBlack}},
};

// The fill pixel by pixel: queues of x and y, neighbours y - 1, x + 1, x - 1,
// y + 1, painted and marked when pushed.
void ReferenceFill(State& st, const Rules& rules, int x, int y, Rgba paint, int threshold, bool canDrawOnBlack) {
  const Bytes& compared = rules.onMask ? st.mask : st.pixels;
  const std::size_t k0 = (static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * st.w) * 4;
  const std::uint8_t s[4] = {compared[k0], compared[k0 + 1], compared[k0 + 2], compared[k0 + 3]};
  if (rules.refuses(s, paint, canDrawOnBlack)) return;
  std::deque<int> xs{x}, ys{y};
  if (rules.marks) st.lock.assign(st.pixels.size(), 0);
  const int p[4] = {paint.r, paint.g, paint.b, paint.a};
  while (!xs.empty()) {
    const int px = xs.front(), py = ys.front();
    xs.pop_front();
    ys.pop_front();
    const int nx[4] = {px, px + 1, px - 1, px};
    const int ny[4] = {py - 1, py, py, py + 1};
    for (int n = 0; n < 4; ++n) {
      if (nx[n] < 0 || ny[n] < 0 || nx[n] >= st.w || ny[n] >= st.h) continue;
      const std::size_t k = (static_cast<std::size_t>(nx[n]) + static_cast<std::size_t>(ny[n]) * st.w) * 4;
      if (rules.marks && st.lock[k] != 0) continue;
      bool pass = true;
      for (int c = 0; c < 4; ++c) pass = pass && rules.joins(compared[k + c], s[c], p[c], threshold);
      if (!pass) continue;
      xs.push_back(nx[n]);
      ys.push_back(ny[n]);
      if (rules.paints)
        st.pixels[k] = paint.r, st.pixels[k + 1] = paint.g, st.pixels[k + 2] = paint.b, st.pixels[k + 3] = paint.a;
      if (rules.marks) st.lock[k] = 1;
    }
  }
}

// A picture of rectangles from a small palette (with paint red, opaque and clear black and
// near colours), sprinkled with lone pixels.
Bytes BlockyPicture(int w, int h, unsigned seed) {
  const Rgba palette[] = {{255, 255, 255, 255}, {255, 0, 0, 255},     {0, 0, 0, 255},     {0, 0, 0, 0},
                          {200, 200, 200, 255}, {190, 210, 200, 255}, {120, 40, 20, 255}, {200, 200, 200, 100},
                          {255, 10, 5, 250},    {40, 120, 220, 255}};
  auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16; };
  Bytes bytes(static_cast<std::size_t>(w) * h * 4);
  auto paintRect = [&](int x0, int y0, int rw, int rh, Rgba c) {
    for (int y = y0; y < std::min(h, y0 + rh); ++y)
      for (int x = x0; x < std::min(w, x0 + rw); ++x) {
        std::uint8_t* b = &bytes[(static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * w) * 4];
        b[0] = c.r, b[1] = c.g, b[2] = c.b, b[3] = c.a;
      }
  };
  paintRect(0, 0, w, h, palette[next() % 10]);
  for (int i = 0; i < 40; ++i)
    paintRect(next() % w, next() % h, 1 + next() % 20, 1 + next() % 20, palette[next() % 10]);
  for (int i = 0; i < 30; ++i) paintRect(next() % w, next() % h, 1, 1, palette[next() % 10]);
  return bytes;
}

Bytes ToBytes(const PixelArray& a) { return Bytes(a.bytes(), a.bytes() + a.size()); }
PixelArray FromBytes(const Bytes& b) {
  PixelArray a(b.size() / 4);
  std::copy(b.begin(), b.end(), a.bytes());
  return a;
}

class EatingPaintFills : public CanvasFixture {};
}  // namespace

TEST_F(EatingPaintFills, EveryFillTakesTheAreaTheBreadthFirstWalkTakes) {
  constexpr int W = 48, H = 36;
  EatingPaint* paint = MakeSmallCanvas(W, H);
  const struct {
    int threshold;
    bool canDrawOnBlack;
  } settings[] = {{128, true}, {0, false}, {30, true}, {255, false}};
  int filled = 0;
  for (const Fill& fill : Fills)
    for (unsigned picture = 1; picture <= 3; ++picture)
      for (const auto& set : settings)
        for (int seed = 0; seed < 12; ++seed) {
          State st{W, H, BlockyPicture(W, H, picture), BlockyPicture(W, H, picture + 100), {}};
          // Every fill starts from a stale lock mask, which the marking ones must replace.
          st.lock = BlockyPicture(W, H, picture + 200);
          const int x = (seed * 17 + 3) % W, y = (seed * 11 + 5) % H;
          paint->pixels = FromBytes(st.pixels);
          paint->maskPixels = FromBytes(st.mask);
          paint->lockMaskPixels = FromBytes(st.lock);
          paint->paintThreshold = static_cast<std::uint8_t>(set.threshold);
          paint->canDrawOnBlack = set.canDrawOnBlack;
          const State before = st;
          ReferenceFill(st, fill.rules, x, y, paint->paintColor, set.threshold, set.canDrawOnBlack);
          (paint->*fill.run)(x, y);
          const State got{W, H, ToBytes(paint->pixels), ToBytes(paint->maskPixels), ToBytes(paint->lockMaskPixels)};
          ASSERT_EQ(got.pixels, st.pixels)
              << fill.name << " picture " << picture << " seed (" << x << ", " << y << ") threshold " << set.threshold;
          ASSERT_EQ(got.lock, st.lock) << fill.name << " picture " << picture << " seed (" << x << ", " << y << ")";
          ASSERT_EQ(got.mask, st.mask) << fill.name;
          filled += !(st == before);
        }
  EXPECT_GT(filled, 300);  // most cases changed something: the table is not all refusals
}

TEST_F(EatingPaintFills, ASeedOffTheCanvasChangesNothing) {
  EatingPaint* paint = MakeSmallCanvas(10, 8, {255, 255, 255, 255}, [](EatingPaint& p) { p.useLockArea = true; });
  paint->maskPixels = paint->pixels;
  const PixelArray pixels = paint->pixels, lock = paint->lockMaskPixels;
  for (const Fill& fill : Fills)
    for (const auto& [x, y] : {std::pair{10, 3}, {3, 8}, {-1, 0}, {0, -1}, {10, 8}}) {
      (paint->*fill.run)(x, y);
      EXPECT_EQ(paint->pixels, pixels) << fill.name << " at " << x << ", " << y;
      EXPECT_EQ(paint->lockMaskPixels, lock) << fill.name << " at " << x << ", " << y;
    }
}

TEST_F(EatingPaintFills, MaskFillsWithoutAMaskImageSayWhyAndChangeNothing) {
  EatingPaint* paint = MakeSmallCanvas(10, 8);
  const PixelArray pixels = paint->pixels;
  for (auto run : {&EatingPaint::FloodFillMaskOnly, &EatingPaint::FloodFillMaskOnlyWithThreshold,
                   &EatingPaint::LockAreaFillMaskOnly, &EatingPaint::LockAreaFillWithThresholdMaskOnly})
    (paint->*run)(2, 2);
  EXPECT_EQ(paint->pixels, pixels);
  EXPECT_TRUE(paint->lockMaskPixels.empty());
  EXPECT_EQ(log.Count(LogLevel::Error), 4);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "a mask fill needs a mask image"));
}

TEST_F(EatingPaintFills, ARefusedLockFillKeepsTheLockMaskInForce) {
  EatingPaint* paint = MakeSmallCanvas(10, 8, {0, 0, 0, 255}, [](EatingPaint& p) { p.canDrawOnBlack = false; });
  paint->lockMaskPixels = PixelArray(80);
  paint->lockMaskPixels[4 * 5] = 1;
  const PixelArray lock = paint->lockMaskPixels;
  paint->CreateAreaLockMask(3, 3);
  EXPECT_EQ(paint->lockMaskPixels, lock);
}

TEST_F(EatingPaintFills, CreateAreaLockMaskPicksItsFillByTheTwoFlags) {
  // Canvas white, mask blue on the left half: the canvas fills mark everything, the mask
  // fills only the left half; threshold 255 marks everything but the seed test stays.
  EatingPaint* paint = MakeSmallCanvas(10, 8);
  paint->maskPixels = PixelArray(80);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 10; ++x)
      paint->maskPixels.pixels()[y * 10 + x] = (x < 5 ? Rgba{0, 0, 255, 255} : Rgba{0, 255, 0, 255}).Pack();
  const struct {
    bool threshold, maskOnly;
    std::uint8_t paintThreshold;
    int marked;
  } cases[] = {
      {false, false, 0, 80}, {false, true, 0, 40}, {true, false, 0, 80}, {true, true, 0, 40}, {true, true, 255, 80}};
  for (const auto& c : cases) {
    paint->useThreshold = c.threshold;
    paint->useMaskLayerOnly = c.maskOnly;
    paint->paintThreshold = c.paintThreshold;
    paint->CreateAreaLockMask(1, 1);
    int marked = 0;
    for (std::size_t i = 0; i < paint->lockMaskPixels.size(); i += 4) marked += paint->lockMaskPixels[i];
    EXPECT_EQ(marked, c.marked) << c.threshold << " " << c.maskOnly << " " << int(c.paintThreshold);
  }
}
