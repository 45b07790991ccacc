// The eating canvas: a CPU-side RGBA canvas shown by its node's material on a screen-filling
// quad, eaten or painted under the pointer, with round, image and pattern brushes, flood
// fills, locked areas and a one-level undo. It owns every canvas-sized array and the canvas
// texture; the textures it makes for captures belong to the caller.
//
// Each frame: mouse input, touch input, then at most one upload of the canvas to its texture:
// of the rectangle holding every pixel the canvas's own strokes changed since the last one, or
// of the whole canvas when code outside set textureNeedsUpdate. The undo copy taken at a press
// copies likewise only what changed since the copy before.
//
// The bite rule of the mouse (isPaintEnable), per frame, for a press whose paint ray hits:
//
//   button            | draws | eating sound | isPaintEnable after
//   ------------------+-------+--------------+--------------------
//   went down         |  yes  |     yes      | false
//   held              |  no   |     no       | false
//   went up           |  no   |     no       | true
//   held, enabled (*) |  yes  |     no       | true
//
// (*) a press that began beside the canvas and was dragged onto it: it draws every frame.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "canvas/BlendTable.h"
#include "canvas/DrawMode1.h"
#include "canvas/PixelArray.h"
#include "platform/Object.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/LayerMask.h"
#include "platform/input/Input.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/PixelRect.h"
#include "platform/render/Rgba.h"
#include "platform/resources/Texture2D.h"
#include "platform/scene/Behaviour.h"

class Material;

class EatingPaint : public Behaviour {
  GRILLORY_BEHAVIOUR(EatingPaint)

 public:
  static constexpr float BASE_HEIGHT = 1024.0f;
  static constexpr int MaxFingers = 20;
  // Plays the eating sound of a bite; the game sets it, and until then a bite is silent.
  static inline void (*biteSound)() = nullptr;

  bool isPaintEnable = true;
  Ref<Node> spectula;
  Vector3 paintErazerOffset;
  Ref<Camera> paintCamera;
  bool enableMouse = true;
  bool enableTouch = false;
  LayerMask paintLayerMask;
  bool createCanvasMesh = true;
  bool connectBrushStokes = true;
  Rgba paintColor{255, 0, 0, 255};
  float resolutionScaler = 1.0f;
  int brushSize = 24;
  int brushSizeMin = 1;
  int brushSizeMax = 64;
  bool useAdditiveColors = true;
  float brushAlphaStrength = 0.5f;
  DrawMode1 drawMode = DrawMode1::Default;
  bool useLockArea = false;
  bool useMaskLayerOnly = false;
  bool useThreshold = false;
  std::uint8_t paintThreshold = 128;
  PixelArray lockMaskPixels;
  bool canDrawOnBlack = true;
  Vector2 canvasSizeAdjust{-32, 0};
  std::string targetTexture = "_MainTex";
  FilterMode filterMode = FilterMode::Point;
  Rgba clearColor{255, 255, 255, 255};
  // The canvas paints on the material's picture itself instead of on a copy: for a picture
  // made for this canvas alone, which saves two canvas-sized copies.
  bool paintOnPicture = false;
  // Off: the clearing image becomes the canvas at set-up and is not kept beside it, for a
  // canvas that is never cleared again (ClearImage then leaves it as it is).
  bool keepClearingImage = true;
  // Off: the texture keeps only its drawing copy, the canvas's array being its pixels; read
  // from the texture, they are then exact only where opaque or clear.
  bool keepTexturePixels = true;
  bool useMaskImage = false;
  std::shared_ptr<Texture2D> maskTex;
  bool useCustomBrushes = true;
  std::vector<std::shared_ptr<Texture2D>> customBrushes;
  bool useCustomBrushAlpha = true;
  int selectedBrush = 0;
  std::vector<std::uint8_t> customBrushBytes;
  int customBrushWidth = 0;
  int customBrushHeight = 0;
  int customBrushWidthHalf = 0;
  int texWidthMinusCustomBrushWidth = 0;
  int texHeightMinusCustomBrushHeight = 0;
  std::vector<std::shared_ptr<Texture2D>> customPatterns;
  std::vector<std::uint8_t> patternBrushBytes;
  int customPatternWidth = 0;
  int customPatternHeight = 0;
  int selectedPattern = 0;
  PixelArray undoPixels;
  bool undoEnabled = false;
  float scaleAdjust = 1.0f;
  PixelArray pixels;
  PixelArray maskPixels;
  PixelArray clearPixels;
  std::shared_ptr<Texture2D> tex;
  int texWidth = 0;
  int texHeight = 0;
  Touch touch;
  Ref<Camera> cam;
  RaycastHit hit;
  bool wentOutside = false;
  bool usingClearingImage = false;
  // The clearing image came from the texture, whose drawing copy already shows it: the first
  // clearing need not upload it again.
  bool clearingImageShown = false;
  Vector2 pixelUV;
  Vector2 pixelUVOld;
  std::vector<Vector2> pixelUVs;
  std::vector<Vector2> pixelUVOlds;
  // Set by code that changed `pixels` itself: the next upload and undo copy take the whole
  // canvas. The canvas's own strokes need not set it.
  bool textureNeedsUpdate = false;
  bool useNewUI = false;

  void Awake() override;
  void Start() override;
  void Update() override;

  // Set-up: quad, canvas size, texture, clearing and mask images, undo and lock arrays,
  // pattern. May run again; it then rescales canvasSizeAdjust once more.
  void InitializeEverything();
  void ReadClearingImage();
  void ReadMaskImage();
  void ReadCurrentCustomBrush();
  void ReadCurrentCustomPattern();
  // Back to the clearing image, or to clearColor when the material had no picture.
  void ClearImage();
  void ClearImageWithImage();
  void ReassignFogImage();
  std::shared_ptr<Texture2D> GetCanvasAsTexture();
  std::shared_ptr<Texture2D> GetScreenshot();
  // The four bytes of paintColor from byte `pixel` on; no lock test, and nothing off the canvas.
  void DrawPoint(int pixel);
  void DrawPoint(int x, int y);
  void HideUI() {}
  void ShowUI() {}

  // Brushes (canvas pixels; stamps are clipped to the canvas).
  void DrawCircle(int x, int y);
  void DrawPatternCircle(int x, int y);
  void DrawCustomBrush(int px, int py);
  void DrawLine(Vector2 start, Vector2 end);
  void DrawLineWithBrush(Vector2 start, Vector2 end);
  void DrawLineWithPattern(Vector2 start, Vector2 end);

  void DoUndo();
  void SetBrushSize(int newSize);
  void SetDrawModeBrush() { drawMode = DrawMode1::Default; }
  void SetDrawModeFill() { drawMode = DrawMode1::FloodFill; }
  void SetDrawModeShapes() { drawMode = DrawMode1::CustomBrush; }
  void SetDrawModePattern() { drawMode = DrawMode1::Pattern; }

  // Fills from seed (x, y); a seed outside the canvas changes nothing.
  void FloodFill(int x, int y);
  void FloodFillWithTreshold(int x, int y);
  void FloodFillMaskOnly(int x, int y);
  void FloodFillMaskOnlyWithThreshold(int x, int y);
  void LockAreaFill(int x, int y);
  void LockAreaFillMaskOnly(int x, int y);
  void LockMaskFillWithThreshold(int x, int y);
  void LockAreaFillWithThresholdMaskOnly(int x, int y);
  void CreateAreaLockMask(int x, int y);
  bool CompareThreshold(std::uint8_t a, std::uint8_t b) const;
  // Tells the canvas that its pixels inside `area` (x, y from the canvas's bottom-left
  // corner; clipped to the canvas) changed: the next upload and undo copy take them.
  void MarkChanged(PixelRect area);
  // The rectangle of pixels changed since the last call (the whole canvas after code outside
  // changed them), for a reader that keeps figures of the canvas without reading all of it.
  PixelRect TakeChanges();

 private:
  void MousePaint();
  void TouchPaint();
  void UpdateTexture();
  void CreateFullScreenQuad();
  void CheckCustomMesh();
  void ComputeCanvasSize(Material& material);
  // The paint ray through a screen point; on a hit `hit` holds its result.
  bool PaintRay(Vector3 screenPoint);
  Vector2 CanvasPosition() const;
  // The stroke of drawMode at canvas pixel (x, y); fills only when `fill` is set.
  void DrawByMode(Vector2 position, bool fill);
  void PaintFill(int x, int y);
  void DrawJoiningLine(Vector2 from, Vector2 to);
  void CopyPixelsToUndo();
  PixelRect WholeCanvas() const { return {0, 0, texWidth, texHeight}; }
  // The whole of `source` to the texture.
  void Upload(const PixelArray& source);
  // The pixels of the canvas changed since the last upload.
  void UploadChanges();
  // The canvas array at the canvas's size, its bytes kept when it has that size already (else
  // all 0); false for a canvas without pixels.
  bool SizePixels();
  template <class Stamp>
  void Line(Vector2 start, Vector2 end, Stamp stamp);
  template <class Writer>
  void ForEachDiscPixel(int x, int y, Writer write);
  void NewLockMask();

  BlendTable blendTable;
  PixelRect shownChanges;   // the pixels changed since the last upload
  PixelRect undoChanges;    // those in which the canvas and its undo copy may differ
  PixelRect readerChanges;  // those changed since TakeChanges
};
