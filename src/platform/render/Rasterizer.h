// Rasterizer: draws images, filled rectangles and coverage masks into a target Image with
// source-over blending, a tint, nearest or bilinear filtering and a clip rectangle. It owns only
// scratch rows; the target belongs to the caller and must outlive the rasterizer.
//
// Geometry: a target pixel (x, y) is drawn when its centre (x + 0.5, y + 0.5), mapped back through
// the draw's transform, falls inside the source rectangle; edges are not anti-aliased.
#pragma once

#include "platform/math/Affine2D.h"
#include "platform/render/Image.h"
#include "platform/render/PixelRect.h"
#include "platform/render/Rgba.h"

#include <cstdint>
#include <vector>

enum class Filter { Nearest, Bilinear };

class ResampleCache;

class Rasterizer {
 public:
  static constexpr Rgba White{255, 255, 255, 255};

  // NOTE: converts `target` to premultiplied pixels if it is not already (an opaque target is
  // unchanged by that); Image::SavePng writes straight alpha again.
  explicit Rasterizer(Image& target);

  Image& Target() { return target; }
  // Later draws touch only pixels inside `clip`, intersected with the target.
  void SetClip(PixelRect clip);
  void ResetClip();
  PixelRect Clip() const { return clip; }

  // Sets every pixel inside the clip rectangle, without blending.
  void Clear(Rgba color);
  // The same, left undone when the next draw is an opaque picture that covers the rectangle
  // (a full-screen background): that draw replaces every pixel the clear would have set.
  void ClearUnlessCovered(Rgba color);
  // Performs a clear still waiting for the next draw; every draw does this itself.
  void FinishClear();

  // Axis-aligned scaled draws of premultiplied pictures go through `cache` (null: none): resampled
  // once, then blitted, with the same pixels as resampling each time. The cache must outlive
  // the draws.
  void UseResampleCache(ResampleCache* cache) { resampleCache = cache; }

  // Draws `src` with `toTarget` mapping source pixel coordinates (0..width, 0..height) onto the
  // target. `tint` multiplies every channel; its alpha is the draw's whole opacity.
  void DrawImage(const Image& src, const Affine2D& toTarget, Rgba tint = White, Filter filter = Filter::Bilinear);
  // The same for the part `srcRect` of `src` (atlases); `toTarget` maps (0..srcRect.width,
  // 0..srcRect.height). Filtering never reads outside `srcRect`.
  void DrawImage(const Image& src, PixelRect srcRect, const Affine2D& toTarget, Rgba tint, Filter filter);

  // An axis-aligned rectangle in target pixels.
  void FillRect(float x, float y, float width, float height, Rgba color);
  // The rectangle (0..width, 0..height) mapped through `toTarget`.
  void FillRect(const Affine2D& toTarget, float width, float height, Rgba color);

  // A coverage mask (one byte a pixel, rows `stride` bytes apart) with its top-left corner at
  // target pixel (x, y), painted in `color`.
  void DrawMask(const uint8_t* coverage, int width, int height, int stride, int x, int y, Rgba color);

 private:
  enum class TintMode { Plain, Alpha, Color };
  struct Tint {
    TintMode mode;
    uint32_t value;
  };
  struct Source {
    const Image& image;
    PixelRect rect;
    Tint tint;
  };

  struct RowParts;
  // One target row of an axis-aligned scaled draw: the source rows it reads and how.
  struct ScaledRow {
    int upper, lower;  // source rows; equal when one is enough
    uint32_t weight;   // of the lower row
    bool nearest;
    bool direct;           // filter each pixel from its four texels
    const uint32_t* line;  // what the columns index: the upper row, or both rows blended
    const uint32_t* lowerLine;
  };

  static Tint MakeTint(Rgba color);
  bool CoversPendingClear(const Source& source, const Affine2D& toTarget) const;
  bool DrawResampled(const Source& source, const Affine2D& toTarget, Filter filter);
  Image Resample(const Source& source, const Affine2D& toTarget, Filter filter, PixelRect extent);
  void BlendRow(uint32_t* dst, const uint32_t* src, int n, const Source& source);
  template <typename SampleFn>
  void DrawRowParts(uint32_t* dstRow, const RowParts& parts, const Source& source, SampleFn sample);
  void BlitUnscaled(const Source& source, int left, int top);
  void BlitScaled(const Source& source, const Affine2D& toTarget, Filter filter);
  void BuildColumns(const Source& source, const Affine2D& toTarget, int x0, int x1, Filter filter);
  void BuildColumnBounds(const Source& source);
  ScaledRow PrepareScaledRow(const Source& source, float v, Filter filter) const;
  RowParts ScaledRowParts(const Source& source, const ScaledRow& row, int x0) const;
  void PrepareLerpedRow(ScaledRow& row, int begin, int end);
  void SampleScaledColumns(const ScaledRow& row, uint32_t* out, int begin, int end) const;
  void DrawTransformed(const Source& source, const Affine2D& toTarget, Filter filter);
  void SampleTransformedRow(const Source& source, int n, float u, float v, float du, float dv, Filter filter);

  // Calls span(y, x0, x1) for each target row part covered by (0..width, 0..height) mapped
  // through `toTarget`, inside the clip; `inverse` maps target back to local coordinates.
  template <typename SpanFn>
  void ForEachSpan(const Affine2D& toTarget, const Affine2D& inverse, float width, float height, SpanFn span);

  Image& target;
  PixelRect clip;
  ResampleCache* resampleCache = nullptr;
  bool clearPending = false;
  PixelRect pendingClearRect;
  uint32_t pendingClearColor = 0;
  std::vector<uint32_t> rowBuffer;
  std::vector<uint32_t> lerpBuffer;
  std::vector<int> leftColumns;
  std::vector<int> rightColumns;
  std::vector<uint32_t> columnWeights;
  std::vector<int> leftBounds;
  std::vector<int> rightBounds;
};
