// Rasterizer: picks the cheapest path for each draw (unscaled blit, axis-aligned scaled blit,
// general affine), samples the source into a scratch row and hands rows to the SpanBlend kernels.
// Where the source's row coverage is known, the blits skip its transparent ends and write its
// opaque middle straight into the target, which source-over would leave exactly the same.
#include "platform/render/Rasterizer.h"

#include "platform/render/ResampleCache.h"
#include "platform/render/SpanBlend.h"
#include "platform/render/SpanSample.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

namespace {

// Narrows [lo, hi) to the x where 0 <= start + step * x < limit; false when nothing is left.
bool Limit(float start, float step, float limit, float& lo, float& hi) {
  if (std::fabs(step) < 1e-9f) return start >= 0 && start < limit;
  float t0 = -start / step;
  float t1 = (limit - start) / step;
  if (step < 0) std::swap(t0, t1);
  lo = std::max(lo, t0);
  hi = std::min(hi, t1);
  return lo < hi;
}

bool IsTranslation(const Affine2D& m) { return m.a == 1 && m.b == 0 && m.c == 0 && m.d == 1; }
bool IsAxisAligned(const Affine2D& m) { return m.b == 0 && m.c == 0; }

// The inverse, or false when the transform collapses the plane (a zero scale draws nothing).
bool Invert(const Affine2D& m, Affine2D& inverse) {
  if (std::fabs(m.a * m.d - m.b * m.c) < 1e-12f) return false;
  inverse = m.Inverse();
  return true;
}

int FloorInt(float v) { return int(std::floor(v)); }

// Above this many source columns per target pixel, filtering from the four texels beats blending
// the two rows first.
constexpr int DirectFilterRatio = 2;

// Far enough outside any target to draw nothing, small enough to convert to int safely.
constexpr float Far = float(1 << 24);

int PixelIndex(float v) { return int(std::ceil(std::clamp(v - 0.5f, -Far, Far))); }

// Pixel centres x + 0.5 with start <= x + 0.5 < end, as [first, last).
void CoveredRange(float start, float end, int& first, int& last) {
  first = PixelIndex(start);
  last = PixelIndex(end);
}

bool IsFinite(const Affine2D& m) {
  return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) && std::isfinite(m.tx) &&
         std::isfinite(m.ty);
}

// The target pixels an axis-aligned draw of `rect` covers, before clipping.
PixelRect ScaledExtent(const PixelRect& rect, const Affine2D& m) {
  int x0, x1, y0, y1;
  CoveredRange(m.tx, m.tx + m.a * float(rect.width), x0, x1);
  CoveredRange(m.ty, m.ty + m.d * float(rect.height), y0, y1);
  return {x0, y0, x1 - x0, y1 - y0};
}

bool Contains(const PixelRect& outer, const PixelRect& inner) { return outer.Intersect(inner) == inner; }

}  // namespace

Rasterizer::Rasterizer(Image& target)
    : target(target), clip{0, 0, target.Width(), target.Height()}, rowBuffer(size_t(target.Width())) {
  target.Premultiply();
}

void Rasterizer::SetClip(PixelRect rect) { clip = rect.Intersect({0, 0, target.Width(), target.Height()}); }

void Rasterizer::ResetClip() { clip = {0, 0, target.Width(), target.Height()}; }

void Rasterizer::Clear(Rgba color) {
  FinishClear();
  uint32_t p = color.PackPremultiplied();
  for (int y = clip.y; y < clip.Bottom(); ++y) std::fill_n(target.Row(y) + clip.x, clip.width, p);
}

void Rasterizer::ClearUnlessCovered(Rgba color) {
  FinishClear();
  clearPending = !clip.Empty();
  pendingClearRect = clip;
  pendingClearColor = color.PackPremultiplied();
}

void Rasterizer::FinishClear() {
  if (!clearPending) return;
  clearPending = false;
  const PixelRect& r = pendingClearRect;
  for (int y = r.y; y < r.Bottom(); ++y) std::fill_n(target.Row(y) + r.x, r.width, pendingClearColor);
}

// Whether the draw sets every pixel of the pending clear to an opaque colour: an opaque source
// stays opaque through any filter and an opaque tint, and the draw must reach every pixel.
bool Rasterizer::CoversPendingClear(const Source& source, const Affine2D& m) const {
  if (source.tint.mode == TintMode::Alpha || (source.tint.mode == TintMode::Color && source.tint.value >> 24 != 255))
    return false;
  if (!IsAxisAligned(m) || m.a <= 0 || m.d <= 0 || !Contains(clip, pendingClearRect)) return false;
  // A translation may go the unscaled way, which covers whole source pixels from PixelIndex on.
  const PixelRect& r = source.rect;
  if (IsTranslation(m) && !Contains({PixelIndex(m.tx), PixelIndex(m.ty), r.width, r.height}, pendingClearRect))
    return false;
  return Contains(ScaledExtent(r, m), pendingClearRect) && source.image.IsPremultiplied() && source.image.IsOpaque(r);
}

Rasterizer::Tint Rasterizer::MakeTint(Rgba c) {
  if (c.r == 255 && c.g == 255 && c.b == 255) return c.a == 255 ? Tint{TintMode::Plain, 0} : Tint{TintMode::Alpha, c.a};
  return {TintMode::Color, c.PackPremultiplied()};
}

void Rasterizer::BlendRow(uint32_t* dst, const uint32_t* src, int n, const Source& source) {
  if (!source.image.IsPremultiplied()) {
    // Straight sources are converted per row; keep textures premultiplied to avoid this copy.
    if (src != rowBuffer.data()) std::copy_n(src, n, rowBuffer.data());
    PremultiplySpan(rowBuffer.data(), size_t(n));
    src = rowBuffer.data();
  }
  switch (source.tint.mode) {
    case TintMode::Plain: BlendSpan(dst, src, size_t(n)); break;
    case TintMode::Alpha: BlendSpanAlpha(dst, src, size_t(n), source.tint.value); break;
    case TintMode::Color: BlendSpanTinted(dst, src, size_t(n), source.tint.value); break;
  }
}

void Rasterizer::DrawImage(const Image& src, const Affine2D& toTarget, Rgba tint, Filter filter) {
  DrawImage(src, {0, 0, src.Width(), src.Height()}, toTarget, tint, filter);
}

void Rasterizer::DrawImage(const Image& src, PixelRect srcRect, const Affine2D& toTarget, Rgba tint, Filter filter) {
  PixelRect rect = srcRect.Intersect({0, 0, src.Width(), src.Height()});
  if (rect.Empty() || tint.a == 0 || clip.Empty() || !IsFinite(toTarget)) return;
  Source source{src, rect, MakeTint(tint)};
  if (clearPending && CoversPendingClear(source, toTarget)) clearPending = false;
  FinishClear();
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
  if (IsAxisAligned(toTarget) && toTarget.a > 0 && toTarget.d > 0) {
    if (!resampleCache || !DrawResampled(source, toTarget, filter)) BlitScaled(source, toTarget, filter);
  } else DrawTransformed(source, toTarget, filter);
}

// Target columns [begin, end) of a row split by what the source holds there: nothing to draw
// outside `visible`, and inside `opaque` (within `visible`) pixels that replace the target.
struct Rasterizer::RowParts {
  int begin, end;
  int visibleBegin, visibleEnd;
  int opaqueBegin, opaqueEnd;
};

// `sample(out, from, to)` yields the source pixels of target columns [from, to): either `out`,
// filled, or a pointer straight into the source.
template <typename SampleFn>
void Rasterizer::DrawRowParts(uint32_t* dstRow, const RowParts& parts, const Source& source, SampleFn sample) {
  auto blend = [&](int from, int to) {
    if (from < to) BlendRow(dstRow + from, sample(rowBuffer.data(), from, to), to - from, source);
  };
  if (source.tint.mode != TintMode::Plain || parts.opaqueBegin >= parts.opaqueEnd) {
    blend(parts.visibleBegin, parts.visibleEnd);
    return;
  }
  blend(parts.visibleBegin, parts.opaqueBegin);
  uint32_t* solid = dstRow + parts.opaqueBegin;
  int count = parts.opaqueEnd - parts.opaqueBegin;
  const uint32_t* pixels = sample(solid, parts.opaqueBegin, parts.opaqueEnd);
  if (pixels != solid) std::copy_n(pixels, count, solid);
  blend(parts.opaqueEnd, parts.visibleEnd);
}

void Rasterizer::BlitUnscaled(const Source& source, int left, int top) {
  const PixelRect& rect = source.rect;
  PixelRect dst = PixelRect{left, top, rect.width, rect.height}.Intersect(clip);
  std::span<const AlphaRuns> coverage = source.image.Coverage();
  // Target x of source column 0 of the image.
  const int shift = left - rect.x;
  for (int y = dst.y; y < dst.Bottom(); ++y) {
    int sourceY = rect.y + y - top;
    const uint32_t* src = source.image.Row(sourceY);
    RowParts parts{dst.x, dst.Right(), dst.x, dst.Right(), 0, 0};
    if (!coverage.empty()) {
      const AlphaRuns& runs = coverage[size_t(sourceY)];
      parts.visibleBegin = std::max(dst.x, runs.first + shift);
      parts.visibleEnd = std::min(dst.Right(), runs.last + shift);
      parts.opaqueBegin = std::max(parts.visibleBegin, runs.opaqueFirst + shift);
      parts.opaqueEnd = std::min(parts.visibleEnd, runs.opaqueLast + shift);
    }
    DrawRowParts(target.Row(y), parts, source, [=](uint32_t*, int from, int) { return src + (from - shift); });
  }
}

// A resampled picture holds, at (x, y), what the scaled draw puts at target pixel (x, y) of its
// extent. Its pixels come from coordinates (x + 0.5 - tx) / a: the same real number for every
// draw whose offset has the same fractional part, hence the same float, so a picture made at one
// offset serves another exactly. False when the draw goes the direct way.
bool Rasterizer::DrawResampled(const Source& source, const Affine2D& m, Filter filter) {
  constexpr float Near = float(1 << 22);
  if (!source.image.IsPremultiplied() || std::fabs(m.tx) >= Near || std::fabs(m.ty) >= Near) return false;
  const PixelRect extent = ScaledExtent(source.rect, m);
  if (extent.Intersect(clip).Empty()) return true;
  const float originX = std::floor(m.tx), originY = std::floor(m.ty);
  const ResampleCache::Key key{source.image.Stamp(),
                               source.rect,
                               m.a,
                               m.d,
                               m.tx - originX,
                               m.ty - originY,
                               filter == Filter::Nearest,
                               {extent.x - int(originX), extent.y - int(originY), extent.width, extent.height}};
  bool makeNow = false;
  const Image* picture = resampleCache->Find(key, makeNow);
  if (!picture && makeNow) picture = resampleCache->Store(key, Resample(source, m, filter, extent));
  if (!picture) return false;
  BlitUnscaled({*picture, {0, 0, extent.width, extent.height}, source.tint}, extent.x, extent.y);
  return true;
}

// The draw's whole extent sampled into a picture of its own (the cache's spare); empty when the shifted transform
// would cover other pixels (float rounding at the far edge), so the key is never served wrongly.
Image Rasterizer::Resample(const Source& source, const Affine2D& m, Filter filter, PixelRect extent) {
  Affine2D local = m;
  local.tx -= float(extent.x);
  local.ty -= float(extent.y);
  if (ScaledExtent(source.rect, local) != PixelRect{0, 0, extent.width, extent.height}) return {};
  Image picture = resampleCache->Spare(extent.width, extent.height);
  picture.SetPremultiplied(true);
  Rasterizer into(picture);
  into.BlitScaled({source.image, source.rect, {TintMode::Plain, 0}}, local, filter);
  picture.MarkPremultiplied();
  return picture;
}

void Rasterizer::BlitScaled(const Source& source, const Affine2D& m, Filter filter) {
  PixelRect dst = ScaledExtent(source.rect, m).Intersect(clip);
  if (dst.Empty()) return;
  BuildColumns(source, m, dst.x, dst.Right(), filter);
  if (!source.image.Coverage().empty()) BuildColumnBounds(source);
  for (int y = dst.y; y < dst.Bottom(); ++y) {
    ScaledRow row = PrepareScaledRow(source, (float(y) + 0.5f - m.ty) / m.d, filter);
    RowParts parts = ScaledRowParts(source, row, dst.x);
    if (parts.visibleBegin >= parts.visibleEnd) continue;
    PrepareLerpedRow(row, parts.visibleBegin - dst.x, parts.visibleEnd - dst.x);
    DrawRowParts(target.Row(y), parts, source, [&](uint32_t* out, int from, int to) {
      SampleScaledColumns(row, out, from - dst.x, to - dst.x);
      return out;
    });
  }
}

// Source columns (for bilinear, the left and right neighbours and the weight of the right one)
// of target columns [x0, x1), clamped into the source rectangle; absolute x in the source image.
void Rasterizer::BuildColumns(const Source& source, const Affine2D& toTarget, int x0, int x1, Filter filter) {
  size_t n = size_t(x1 - x0);
  leftColumns.resize(n);
  rightColumns.resize(n);
  columnWeights.resize(n);
  ScaledColumns(leftColumns.data(), rightColumns.data(), columnWeights.data(), n, x0, toTarget.tx, toTarget.a,
                source.rect.x, source.rect.width, filter == Filter::Nearest);
}

// The source rows that target row coordinate v reads.
Rasterizer::ScaledRow Rasterizer::PrepareScaledRow(const Source& source, float v, Filter filter) const {
  const PixelRect& rect = source.rect;
  auto sourceRow = [&](int y) { return rect.y + std::clamp(y, 0, rect.height - 1); };
  if (filter == Filter::Nearest) {
    int y = sourceRow(FloorInt(v));
    return {y, y, 0, true, false, source.image.Row(y), nullptr};
  }
  v -= 0.5f;
  int top = FloorInt(v);
  uint32_t weight = uint32_t((v - float(top)) * 256.0f);
  int upper = sourceRow(top), lower = sourceRow(top + 1);
  if (weight == 0 || upper == lower) lower = upper;
  return {upper, lower, weight, false, false, source.image.Row(upper), source.image.Row(lower)};
}

// For every source column c of the rectangle and one past it, the first target column (from the
// span's start) whose left or right tap lies at c or beyond: the taps only grow along the row,
// so one walk finds them all.
void Rasterizer::BuildColumnBounds(const Source& source) {
  const PixelRect& rect = source.rect;
  auto walk = [&](const std::vector<int>& taps, std::vector<int>& bounds) {
    bounds.resize(size_t(rect.width) + 1);
    size_t i = 0;
    for (int c = 0; c <= rect.width; ++c) {
      while (i < taps.size() && taps[i] < rect.x + c) ++i;
      bounds[size_t(c)] = int(i);
    }
  };
  walk(leftColumns, leftBounds);
  walk(rightColumns, rightBounds);
}

// Which target columns of the row may show something and which are certainly opaque, from the
// coverage of the source rows read; the whole span when the source's coverage is unknown.
Rasterizer::RowParts Rasterizer::ScaledRowParts(const Source& source, const ScaledRow& row, int x0) const {
  int n = int(leftColumns.size());
  RowParts parts{x0, x0 + n, x0, x0 + n, 0, 0};
  std::span<const AlphaRuns> coverage = source.image.Coverage();
  if (coverage.empty()) return parts;
  const AlphaRuns& upper = coverage[size_t(row.upper)];
  const AlphaRuns& lower = coverage[size_t(row.lower)];
  int first = std::min(upper.first, lower.first), last = std::max(upper.last, lower.last);
  if (upper.first >= upper.last) first = lower.first;
  if (lower.first >= lower.last) first = upper.first;
  int opaqueFirst = std::max(upper.opaqueFirst, lower.opaqueFirst);
  int opaqueLast = std::min(upper.opaqueLast, lower.opaqueLast);
  const PixelRect& rect = source.rect;
  auto firstWhere = [&](const std::vector<int>& bounds, int column) {
    return x0 + bounds[size_t(std::clamp(column - rect.x, 0, rect.width))];
  };
  parts.visibleBegin = firstWhere(rightBounds, first);
  parts.visibleEnd = std::max(parts.visibleBegin, firstWhere(leftBounds, last));
  if (opaqueFirst < opaqueLast) {
    parts.opaqueBegin = std::clamp(firstWhere(leftBounds, opaqueFirst), parts.visibleBegin, parts.visibleEnd);
    parts.opaqueEnd = std::clamp(firstWhere(rightBounds, opaqueLast), parts.opaqueBegin, parts.visibleEnd);
  }
  return parts;
}

// Blends the two source rows of a bilinear row once over the source columns that target columns
// [begin, end) read; a strong reduction reads so few of them that filtering each pixel from the
// four texels directly is cheaper.
void Rasterizer::PrepareLerpedRow(ScaledRow& row, int begin, int end) {
  if (row.nearest || row.upper == row.lower) return;
  int first = leftColumns[size_t(begin)];
  int count = rightColumns[size_t(end - 1)] - first + 1;
  if (count > DirectFilterRatio * (end - begin)) {
    row.direct = true;
    return;
  }
  lerpBuffer.resize(size_t(count));
  LerpSpan(lerpBuffer.data(), row.line + first, row.lowerLine + first, size_t(count), row.weight);
  row.line = lerpBuffer.data() - first;
}

// out[0, end - begin) = the row sampled at columns [begin, end) of the span.
void Rasterizer::SampleScaledColumns(const ScaledRow& row, uint32_t* out, int begin, int end) const {
  size_t n = size_t(end - begin), i = size_t(begin);
  if (row.nearest) GatherSpan(out, row.line, leftColumns.data() + i, n);
  else if (row.direct)
    GatherBilinearSpan(out, row.line, row.lowerLine, leftColumns.data() + i, rightColumns.data() + i,
                       columnWeights.data() + i, row.weight, n);
  else GatherLerpSpan(out, row.line, leftColumns.data() + i, rightColumns.data() + i, columnWeights.data() + i, n);
}

template <typename SpanFn>
void Rasterizer::ForEachSpan(const Affine2D& m, const Affine2D& inverse, float width, float height, SpanFn span) {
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
    if (xs < xe) span(y, xs, xe);
  }
}

void Rasterizer::DrawTransformed(const Source& source, const Affine2D& m, Filter filter) {
  Affine2D inv;
  if (!Invert(m, inv)) return;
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
void Rasterizer::SampleTransformedRow(const Source& source, int n, float u, float v, float du, float dv,
                                      Filter filter) {
  const PixelRect& rect = source.rect;
  constexpr float One = 65536.0f;
  SourceWalk walk{source.image.Row(rect.y) + rect.x,
                  source.image.Width(),
                  rect.width - 1,
                  rect.height - 1,
                  int32_t(u * One),
                  int32_t(v * One),
                  int32_t(du * One),
                  int32_t(dv * One)};
  if (filter == Filter::Nearest) SampleNearestSpan(rowBuffer.data(), size_t(n), walk);
  else SampleBilinearSpan(rowBuffer.data(), size_t(n), walk);
}

void Rasterizer::FillRect(float x, float y, float width, float height, Rgba color) {
  FinishClear();
  if (color.a == 0 || !std::isfinite(x + y + width + height)) return;
  int x0, x1, y0, y1;
  CoveredRange(x, x + width, x0, x1);
  CoveredRange(y, y + height, y0, y1);
  PixelRect dst = PixelRect{x0, y0, x1 - x0, y1 - y0}.Intersect(clip);
  uint32_t p = color.PackPremultiplied();
  for (int row = dst.y; row < dst.Bottom(); ++row) FillSpan(target.Row(row) + dst.x, size_t(dst.width), p);
}

void Rasterizer::FillRect(const Affine2D& m, float width, float height, Rgba color) {
  FinishClear();
  if (!IsFinite(m)) return;
  if (IsAxisAligned(m)) {
    Vector2 a = m.Apply({0, 0}), b = m.Apply({width, height});
    FillRect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y), color);
    return;
  }
  Affine2D inv;
  if (color.a == 0 || !Invert(m, inv)) return;
  uint32_t p = color.PackPremultiplied();
  ForEachSpan(m, inv, width, height, [&](int y, int x0, int x1) { FillSpan(target.Row(y) + x0, size_t(x1 - x0), p); });
}

void Rasterizer::DrawMask(const uint8_t* coverage, int width, int height, int stride, int x, int y, Rgba color) {
  FinishClear();
  if (color.a == 0) return;
  PixelRect dst = PixelRect{x, y, width, height}.Intersect(clip);
  uint32_t p = color.PackPremultiplied();
  for (int row = dst.y; row < dst.Bottom(); ++row) {
    const uint8_t* mask = coverage + size_t(row - y) * size_t(stride) + size_t(dst.x - x);
    BlendMaskSpan(target.Row(row) + dst.x, mask, size_t(dst.width), p);
  }
}
