// The canvas's frame: mouse bites, multi-touch strokes, joining lines, undo and the one
// upload a frame.
#include <algorithm>
#include <string>
#include <utility>

#include "canvas/EatingPaint.h"
#include "platform/Log.h"
#include "platform/physics/Physics.h"

namespace {
// Compares the squared distance, which avoids a square root: positions under 0.00001 pixel apart
// count as one. MousePaint uses this so that a resting pointer does not start another fill.
bool SamePosition(Vector2 a, Vector2 b) {
  const Vector2 d = a - b;
  return d.x * d.x + d.y * d.y < 1e-10f;
}
Vector3 ToScreenPoint(Vector2 p) { return {p.x, p.y, 0}; }
}  // namespace

// Both kinds of input draw first and the upload comes last, so one upload covers the strokes of
// both. CopyPixelsToUndo also relies on this order, since it must see textureNeedsUpdate before
// UpdateTexture clears it.
void EatingPaint::Update() {
  if (enableMouse) MousePaint();
  if (enableTouch) TouchPaint();
  UpdateTexture();
}

void EatingPaint::UpdateTexture() {
  if (std::exchange(textureNeedsUpdate, false)) MarkChanged(WholeCanvas());
  UploadChanges();
}

// Leaves its result in the shared member `hit`, so CanvasPosition is meaningful only after a call
// that returned true and before the next ray.
bool EatingPaint::PaintRay(Vector3 screenPoint) {
  if (!paintCamera) return false;
  return Physics::Raycast(paintCamera->ScreenPointToRay(screenPoint), hit, Physics::Infinity, paintLayerMask);
}

// On a canvas 1024 wide, a texture coordinate of 0.5 gives 512. A coordinate of exactly 1 gives
// texWidth, one past the last column, which the disc clips and the fills refuse.
Vector2 EatingPaint::CanvasPosition() const {
  return {hit.textureCoord.x * static_cast<float>(texWidth), hit.textureCoord.y * static_cast<float>(texHeight)};
}

// The undo copy differs from the canvas only inside undoChanges, so that rectangle alone is
// copied; a copy of another size, or pixels changed from outside, take the whole canvas.
void EatingPaint::CopyPixelsToUndo() {
  // The record is emptied before the early return too, because after either kind of copy the two
  // arrays match again.
  const PixelRect changed = std::exchange(undoChanges, PixelRect{}).Intersect(WholeCanvas());
  if (undoPixels.size() != pixels.size() || textureNeedsUpdate) {
    undoPixels = pixels;
    return;
  }
  const std::size_t width = static_cast<std::size_t>(texWidth);
  for (int y = changed.y; y < changed.Bottom(); ++y) {
    // With a width of 100, a rectangle 5 wide at (10, 2) starts at word 210 and copies words 210
    // to 214.
    const std::size_t first = y * width + static_cast<std::size_t>(changed.x);
    std::copy_n(pixels.pixels() + first, changed.width, undoPixels.pixels() + first);
  }
}

void EatingPaint::MousePaint() {
  if (Input::GetKeyDown("u")) DoUndo();
  const bool pressed = Input::GetMouseButtonDown(0);
  const Vector3 mouse = Input::mousePosition();

  if (pressed && isPaintEnable) {
    // Taken before anything is drawn, so an undo returns to the canvas as it was at this press.
    if (undoEnabled) CopyPixelsToUndo();
    if (useLockArea) {
      if (!PaintRay(mouse)) return;
      const Vector2 p = CanvasPosition();
      // The mask must exist before DrawByMode runs below, since the brushes test it. Its seed is
      // the bare pointer position, without the offset that the bite's ray adds.
      CreateAreaLockMask(static_cast<int>(p.x), static_cast<int>(p.y));
    }
  }
  if (Input::GetMouseButton(0) && isPaintEnable) {
    if (!PaintRay(mouse + paintErazerOffset)) {
      wentOutside = true;
      return;
    }
    pixelUVOld = pixelUV;
    pixelUV = CanvasPosition();
    // Coming back onto the canvas starts a new stroke. Leaving at (10, 10) and returning at (200,
    // 50) sets both positions to (200, 50), so no joining line crosses the gap.
    if (wentOutside) {
      pixelUVOld = pixelUV;
      wentOutside = false;
    }
    DrawByMode(pixelUV, !SamePosition(pixelUV, pixelUVOld));
  }
  if (pressed && isPaintEnable) {
    if (biteSound) biteSound();
    // Closes painting until the button is released, so holding the button after a bite draws no
    // more.
    isPaintEnable = false;
    if (!paintCamera || !PaintRay(paintCamera->WorldToScreenPoint(mouse) + paintErazerOffset)) return;
    pixelUVOld = pixelUV;
  }
  // Only a gap wider than the brush is bridged: at brushSize 20 a step of 35 pixels gets a line, a
  // step of 20 none. Moving the old position up keeps the next frame from drawing it again.
  if (connectBrushStokes && Vector2::Distance(pixelUV, pixelUVOld) > static_cast<float>(brushSize)) {
    DrawJoiningLine(pixelUVOld, pixelUV);
    pixelUVOld = pixelUV;
  }
  if (Input::GetMouseButtonUp(0)) isPaintEnable = true;
}

// Finger ids outside 0-19 have no stroke slot: such a touch draws nothing.
void EatingPaint::TouchPaint() {
  const int count = Input::touchCount();
  for (int i = 0; i < count; ++i) touch = Input::GetTouch(i);
  if (count == 0) return;
  for (int i = 0; i < Input::touchCount(); ++i) {
    touch = Input::GetTouch(i);
    const int f = touch.fingerId;
    if (f < 0 || f >= MaxFingers) continue;
    const bool began = touch.phase == TouchPhase::Began;
    if (began) {
      if (undoEnabled) CopyPixelsToUndo();
      if (useLockArea) {
        if (!PaintRay(ToScreenPoint(touch.position))) {
          wentOutside = true;
          return;
        }
        pixelUVs[f] = CanvasPosition();
        if (wentOutside) {
          pixelUVOlds[f] = pixelUVs[f];
          wentOutside = false;
        }
        // All fingers share one lock mask, so a second finger's fill replaces the area locked by
        // the first.
        CreateAreaLockMask(static_cast<int>(pixelUVs[f].x), static_cast<int>(pixelUVs[f].y));
      }
    }
    if ((began || touch.phase == TouchPhase::Moved) && PaintRay(ToScreenPoint(touch.position))) {
      pixelUVOlds[f] = pixelUVs[f];
      pixelUVs[f] = CanvasPosition();
      DrawByMode(pixelUVs[f], true);
    }
    // A new touch has no earlier point. Without this, the slot's position from the last stroke
    // with the same finger id could be joined to this one.
    if (began) pixelUVOlds[f] = pixelUVs[f];
    if (connectBrushStokes && Vector2::Distance(pixelUVs[f], pixelUVOlds[f]) > static_cast<float>(brushSize)) {
      DrawJoiningLine(pixelUVOlds[f], pixelUVs[f]);
      pixelUVOlds[f] = pixelUVs[f];
    }
  }
}

void EatingPaint::DrawByMode(Vector2 position, bool fill) {
  const int x = static_cast<int>(position.x), y = static_cast<int>(position.y);
  switch (drawMode) {
    case DrawMode1::Default: DrawCircle(x, y); break;
    case DrawMode1::CustomBrush: DrawCustomBrush(x, y); break;
    case DrawMode1::Pattern: DrawPatternCircle(x, y); break;
    case DrawMode1::FloodFill:
      if (fill) PaintFill(x, y);
      break;
  }
}

// Apart from the plain FloodFill, each choice also starts a fresh lock mask once its checks on the
// seed pass.
void EatingPaint::PaintFill(int x, int y) {
  if (useThreshold && useMaskLayerOnly) FloodFillMaskOnlyWithThreshold(x, y);
  else if (useThreshold) FloodFillWithTreshold(x, y);
  else if (useMaskLayerOnly) FloodFillMaskOnly(x, y);
  else FloodFill(x, y);
}

void EatingPaint::DrawJoiningLine(Vector2 from, Vector2 to) {
  switch (drawMode) {
    case DrawMode1::Pattern: DrawLineWithPattern(from, to); break;
    case DrawMode1::CustomBrush: DrawLineWithBrush(from, to); break;
    case DrawMode1::Default: DrawLine(from, to); break;
    case DrawMode1::FloodFill: break;
  }
}

// Without an undo copy (undo switched on after set-up and no press since) nothing changes.
void EatingPaint::DoUndo() {
  if (!undoEnabled || undoPixels.size() != pixels.size()) return;
  pixels = undoPixels;
  // Canvas and copy are equal again, so nothing is left to carry over at the next press. The copy
  // itself is kept, and a second undo gives the same picture.
  undoChanges = {};
  Upload(undoPixels);
}

// Sets the disc's radius and the spacing of stamps along joining lines: 20 stamps every 11th
// point. At zero or less the discs draw nothing.
void EatingPaint::SetBrushSize(int newSize) {
  Log::Info(std::to_string(newSize));
  brushSize = newSize;
}
