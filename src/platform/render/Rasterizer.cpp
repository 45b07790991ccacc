// Rasterizer: picks the cheapest path for each draw (unscaled blit, axis-aligned scaled blit,
// general affine), samples the source into a scratch row and hands rows to the SpanBlend kernels.
#include "platform/render/Rasterizer.h"

#include "platform/render/SpanBlend.h"
#include "platform/render/SpanSample.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Narrows [lo, hi) to the x where 0 <= start + step * x < limit; false when nothing is left.
bool Limit(float start, float step, float limit, float& lo, float& hi)
{
  if (std::fabs(step) < 1e-9f)
    return start >= 0 && start < limit;
  float t0 = -start / step;
  float t1 = (limit - start) / step;
  if (step < 0)
    std::swap(t0, t1);
  lo = std::max(lo, t0);
  hi = std::min(hi, t1);
  return lo < hi;
}

bool IsTranslation(const Affine2D& m) { return m.a == 1 && m.b == 0 && m.c == 0 && m.d == 1; }
bool IsAxisAligned(const Affine2D& m) { return m.b == 0 && m.c == 0; }

// The inverse, or false when the transform collapses the plane (a zero scale draws nothing).
bool Invert(const Affine2D& m, Affine2D& inverse)
{
  if (std::fabs(m.a * m.d - m.b * m.c) < 1e-12f)
    return false;
  inverse = m.Inverse();
  return true;
}

int FloorInt(float v) { return int(std::floor(v)); }

// Far enough outside any target to draw nothing, small enough to convert to int safely.
constexpr float Far = float(1 << 24);

int PixelIndex(float v) { return int(std::ceil(std::clamp(v - 0.5f, -Far, Far))); }

// Pixel centres x + 0.5 with start <= x + 0.5 < end, as [first, last).
void CoveredRange(float start, float end, int& first, int& last)
{
  first = PixelIndex(start);
  last = PixelIndex(end);
}

bool IsFinite(const Affine2D& m)
{
  return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
         std::isfinite(m.tx) && std::isfinite(m.ty);
}

} // namespace

Rasterizer::Rasterizer(Image& target)
    : target(target), clip{0, 0, target.Width(), target.Height()}, rowBuffer(size_t(target.Width()))
{
  target.Premultiply();
}

void Rasterizer::SetClip(PixelRect rect) { clip = rect.Intersect({0, 0, target.Width(), target.Height()}); }

void Rasterizer::ResetClip() { clip = {0, 0, target.Width(), target.Height()}; }

void Rasterizer::Clear(Rgba color)
{
  uint32_t p = color.PackPremultiplied();
  for (int y = clip.y; y < clip.Bottom(); ++y)
    std::fill_n(target.Row(y) + clip.x, clip.width, p);
}

Rasterizer::Tint Rasterizer::MakeTint(Rgba c)
{
  if (c.r == 255 && c.g == 255 && c.b == 255)
    return c.a == 255 ? Tint{TintMode::Plain, 0} : Tint{TintMode::Alpha, c.a};
  return {TintMode::Color, c.PackPremultiplied()};
}

void Rasterizer::BlendRow(uint32_t* dst, const uint32_t* src, int n, const Source& source)
{
  if (!source.image.IsPremultiplied()) {
    // Straight sources are converted per row; keep textures premultiplied to avoid this copy.
    if (src != rowBuffer.data())
      std::copy_n(src, n, rowBuffer.data());
    PremultiplySpan(rowBuffer.data(), size_t(n));
    src = rowBuffer.data();
  }
  switch (source.tint.mode) {
  case TintMode::Plain:
    BlendSpan(dst, src, size_t(n));
    break;
  case TintMode::Alpha:
    BlendSpanAlpha(dst, src, size_t(n), source.tint.value);
    break;
  case TintMode::Color:
    BlendSpanTinted(dst, src, size_t(n), source.tint.value);
    break;
  }
}

void Rasterizer::DrawImage(const Image& src, const Affine2D& toTarget, Rgba tint, Filter filter)
{
  DrawImage(src, {0, 0, src.Width(), src.Height()}, toTarget, tint, filter);
}

void Rasterizer::DrawImage(const Image& src, PixelRect srcRect, const Affine2D& toTarget, Rgba tint, Filter filter)
{
  PixelRect rect = srcRect.Intersect({0, 0, src.Width(), src.Height()});
  if (rect.Empty() || tint.a == 0 || clip.Empty() || !IsFinite(toTarget))
    return;
  Source source{src, rect, MakeTint(tint)};
  if (IsTranslation(toTarget)) {
    // Nearest sampling of a pure translation picks whole pixels; bilinear only when it lands on them.
    int left = PixelIndex(toTarget.tx);
    int top = PixelIndex(toTarget.ty);
    bool whole = std::fabs(toTarget.tx - float(left)) < 1.0f / 256 && std::fabs(toTarget.ty - float(top)) < 1.0f / 256;
    if (filter == Filter::Nearest || whole) {
      BlitUnscaled(source, left, top);
      return;
    }
  }
  if (IsAxisAligned(toTarget) && toTarget.a > 0 && toTarget.d > 0)
    BlitScaled(source, toTarget, filter);
  else
    DrawTransformed(source, toTarget, filter);
}

void Rasterizer::BlitUnscaled(const Source& source, int left, int top)
{
  const PixelRect& rect = source.rect;
  PixelRect dst = PixelRect{left, top, rect.width, rect.height}.Intersect(clip);
  for (int y = dst.y; y < dst.Bottom(); ++y) {
    const uint32_t* src = source.image.Row(rect.y + y - top) + rect.x + (dst.x - left);
    BlendRow(target.Row(y) + dst.x, src, dst.width, source);
  }
}

void Rasterizer::BlitScaled(const Source& source, const Affine2D& m, Filter filter)
{
  int x0, x1, y0, y1;
  CoveredRange(m.tx, m.tx + m.a * float(source.rect.width), x0, x1);
  CoveredRange(m.ty, m.ty + m.d * float(source.rect.height), y0, y1);
  PixelRect dst = PixelRect{x0, y0, x1 - x0, y1 - y0}.Intersect(clip);
  if (dst.Empty())
    return;
  BuildColumns(source, m, dst.x, dst.Right(), filter);
  for (int y = dst.y; y < dst.Bottom(); ++y) {
    SampleScaledRow(source, (float(y) + 0.5f - m.ty) / m.d, dst.width, filter);
    BlendRow(target.Row(y) + dst.x, rowBuffer.data(), dst.width, source);
  }
}

// Source columns (and for bilinear, the right neighbour and its weight) of target columns
// [x0, x1), clamped into the source rectangle; absolute x in the source image.
void Rasterizer::BuildColumns(const Source& source, const Affine2D& m, int x0, int x1, Filter filter)
{
  const PixelRect& rect = source.rect;
  size_t n = size_t(x1 - x0);
  columns.resize(2 * n);
  columnWeights.resize(n);
  auto clampX = [&](int x) { return rect.x + std::clamp(x, 0, rect.width - 1); };
  for (size_t i = 0; i < n; ++i) {
    float u = (float(x0 + int(i)) + 0.5f - m.tx) / m.a;
    if (filter == Filter::Nearest) {
      columns[2 * i] = columns[2 * i + 1] = clampX(FloorInt(u));
      columnWeights[i] = 0;
      continue;
    }
    u -= 0.5f;
    int left = FloorInt(u);
    columns[2 * i] = clampX(left);
    columns[2 * i + 1] = clampX(left + 1);
    columnWeights[i] = uint32_t((u - float(left)) * 256.0f);
  }
}

// Fills rowBuffer[0, n) with the source sampled at row coordinate v, using the columns.
void Rasterizer::SampleScaledRow(const Source& source, float v, int n, Filter filter)
{
  const PixelRect& rect = source.rect;
  auto sourceRow = [&](int y) { return source.image.Row(rect.y + std::clamp(y, 0, rect.height - 1)); };
  uint32_t* out = rowBuffer.data();
  if (filter == Filter::Nearest) {
    GatherSpan(out, sourceRow(FloorInt(v)), columns.data(), size_t(n));
    return;
  }
  v -= 0.5f;
  int top = FloorInt(v);
  uint32_t weight = uint32_t((v - float(top)) * 256.0f);
  const uint32_t* line = sourceRow(top);
  const uint32_t* below = sourceRow(top + 1);
  if (weight != 0 && line != below) {
    // Blend the two rows once over the columns this span reads, then interpolate across.
    int first = columns.front();
    int count = columns.back() - first + 1;
    lerpBuffer.resize(size_t(count));
    LerpSpan(lerpBuffer.data(), line + first, below + first, size_t(count), weight);
    line = lerpBuffer.data() - first;
  }
  GatherLerpSpan(out, line, columns.data(), columnWeights.data(), size_t(n));
}

template <typename SpanFn>
void Rasterizer::ForEachSpan(const Affine2D& m, const Affine2D& inverse, float width, float height, SpanFn span)
{
  Vector2 corners[4] = {m.Apply({0, 0}), m.Apply({width, 0}), m.Apply({0, height}), m.Apply({width, height})};
  float minY = corners[0].y, maxY = corners[0].y;
  for (const Vector2& p : corners) {
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  int y0 = FloorInt(std::clamp(minY, float(clip.y), float(clip.Bottom())));
  int y1 = int(std::ceil(std::clamp(maxY, float(clip.y), float(clip.Bottom()))));
  for (int y = y0; y < y1; ++y) {
    float cy = float(y) + 0.5f;
    float lo = float(clip.x), hi = float(clip.Right());
    if (!Limit(inverse.a * 0.5f + inverse.c * cy + inverse.tx, inverse.a, width, lo, hi) ||
        !Limit(inverse.b * 0.5f + inverse.d * cy + inverse.ty, inverse.b, height, lo, hi))
      continue;
    int xs = int(std::ceil(lo));
    int xe = int(std::ceil(hi));
    if (xs < xe)
      span(y, xs, xe);
  }
}

void Rasterizer::DrawTransformed(const Source& source, const Affine2D& m, Filter filter)
{
  Affine2D inv;
  if (!Invert(m, inv))
    return;
  ForEachSpan(m, inv, float(source.rect.width), float(source.rect.height), [&](int y, int x0, int x1) {
    float cx = float(x0) + 0.5f;
    float cy = float(y) + 0.5f;
    float u = inv.a * cx + inv.c * cy + inv.tx;
    float v = inv.b * cx + inv.d * cy + inv.ty;
    SampleTransformedRow(source, x1 - x0, u, v, inv.a, inv.b, filter);
    BlendRow(target.Row(y) + x0, rowBuffer.data(), x1 - x0, source);
  });
}

// Fills rowBuffer[0, n) stepping source coordinates (u, v) by (du, dv) in 16.16 fixed point.
void Rasterizer::SampleTransformedRow(const Source& source, int n, float u, float v, float du, float dv, Filter filter)
{
  const PixelRect& rect = source.rect;
  constexpr float One = 65536.0f;
  SourceWalk walk{source.image.Row(rect.y) + rect.x, source.image.Width(), rect.width - 1, rect.height - 1,
                  int32_t(u * One), int32_t(v * One), int32_t(du * One), int32_t(dv * One)};
  if (filter == Filter::Nearest)
    SampleNearestSpan(rowBuffer.data(), size_t(n), walk);
  else
    SampleBilinearSpan(rowBuffer.data(), size_t(n), walk);
}

void Rasterizer::FillRect(float x, float y, float width, float height, Rgba color)
{
  if (color.a == 0 || !std::isfinite(x + y + width + height))
    return;
  int x0, x1, y0, y1;
  CoveredRange(x, x + width, x0, x1);
  CoveredRange(y, y + height, y0, y1);
  PixelRect dst = PixelRect{x0, y0, x1 - x0, y1 - y0}.Intersect(clip);
  uint32_t p = color.PackPremultiplied();
  for (int row = dst.y; row < dst.Bottom(); ++row)
    FillSpan(target.Row(row) + dst.x, size_t(dst.width), p);
}

void Rasterizer::FillRect(const Affine2D& m, float width, float height, Rgba color)
{
  if (!IsFinite(m))
    return;
  if (IsAxisAligned(m)) {
    Vector2 a = m.Apply({0, 0}), b = m.Apply({width, height});
    FillRect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y), color);
    return;
  }
  Affine2D inv;
  if (color.a == 0 || !Invert(m, inv))
    return;
  uint32_t p = color.PackPremultiplied();
  ForEachSpan(m, inv, width, height, [&](int y, int x0, int x1) { FillSpan(target.Row(y) + x0, size_t(x1 - x0), p); });
}

void Rasterizer::DrawMask(const uint8_t* coverage, int width, int height, int stride, int x, int y, Rgba color)
{
  if (color.a == 0)
    return;
  PixelRect dst = PixelRect{x, y, width, height}.Intersect(clip);
  uint32_t p = color.PackPremultiplied();
  for (int row = dst.y; row < dst.Bottom(); ++row) {
    const uint8_t* mask = coverage + size_t(row - y) * size_t(stride) + size_t(dst.x - x);
    BlendMaskSpan(target.Row(row) + dst.x, mask, size_t(dst.width), p);
  }
}
