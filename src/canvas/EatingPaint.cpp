// The canvas's set-up, its images (clearing picture, mask, brush and pattern), clearing and
// the two captures. Strokes live in EatingPaintInput.cpp and EatingPaintBrushes.cpp, the
// fills in EatingPaintFills.cpp.
#include "canvas/EatingPaint.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "canvas/CanvasFields.h"
#include "platform/Log.h"
#include "platform/graphics/GraphicsFields.h"
#include "platform/graphics/Material.h"
#include "platform/graphics/MeshFilter.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/Screen.h"
#include "platform/physics/MeshCollider.h"
#include "platform/scene/Reflect.h"

// Turns a material's picture, or a plain colour, into a byte array that is painted on the CPU and
// copied to a texture. Awake runs the whole set-up in a fixed order: scale the size adjustment,
// build or check the mesh, settle the size, make the texture, read the clearing image, clear, then
// copy the undo and size the lock arrays from the result. Afterwards `pixels` is the source and
// the texture follows it. Code that writes to `pixels` reports the area through MarkChanged, which
// feeds three separate records: for uploading, for undo and for TakeChanges.
GRILLORY_REGISTER(EatingPaint, Behaviour) {
  type.Field("isPaintEnable", &EatingPaint::isPaintEnable);
  type.Field("spectula", &EatingPaint::spectula);
  type.Field("paintErazerOffset", &EatingPaint::paintErazerOffset);
  type.Field("enableMouse", &EatingPaint::enableMouse);
  type.Field("enableTouch", &EatingPaint::enableTouch);
  type.Field("paintLayerMask", &EatingPaint::paintLayerMask);
  type.Field("createCanvasMesh", &EatingPaint::createCanvasMesh);
  type.Field("connectBrushStokes", &EatingPaint::connectBrushStokes);
  type.Field("paintColor", &EatingPaint::paintColor);
  type.Field("resolutionScaler", &EatingPaint::resolutionScaler);
  type.Field("brushSize", &EatingPaint::brushSize);
  type.Field("brushSizeMin", &EatingPaint::brushSizeMin);
  type.Field("brushSizeMax", &EatingPaint::brushSizeMax);
  type.Field("useAdditiveColors", &EatingPaint::useAdditiveColors);
  type.Field("brushAlphaStrength", &EatingPaint::brushAlphaStrength);
  type.Field("drawMode", &EatingPaint::drawMode);
  type.Field("useLockArea", &EatingPaint::useLockArea);
  type.Field("useMaskLayerOnly", &EatingPaint::useMaskLayerOnly);
  type.Field("useThreshold", &EatingPaint::useThreshold);
  type.Field("paintThreshold", &EatingPaint::paintThreshold);
  type.Field("canDrawOnBlack", &EatingPaint::canDrawOnBlack);
  type.Field("canvasSizeAdjust", &EatingPaint::canvasSizeAdjust);
  type.Field("targetTexture", &EatingPaint::targetTexture);
  type.Field("filterMode", &EatingPaint::filterMode);
  type.Field("clearColor", &EatingPaint::clearColor);
  type.Field("paintOnPicture", &EatingPaint::paintOnPicture);
  type.Field("keepClearingImage", &EatingPaint::keepClearingImage);
  type.Field("keepTexturePixels", &EatingPaint::keepTexturePixels);
  type.Field("useMaskImage", &EatingPaint::useMaskImage);
  type.Field("maskTex", &EatingPaint::maskTex);
  type.Field("useCustomBrushes", &EatingPaint::useCustomBrushes);
  type.Field("customBrushes", &EatingPaint::customBrushes);
  type.Field("useCustomBrushAlpha", &EatingPaint::useCustomBrushAlpha);
  type.Field("selectedBrush", &EatingPaint::selectedBrush);
  type.Field("customPatterns", &EatingPaint::customPatterns);
  type.Field("selectedPattern", &EatingPaint::selectedPattern);
  type.Field("undoEnabled", &EatingPaint::undoEnabled);
  type.Field("scaleAdjust", &EatingPaint::scaleAdjust);
  type.Method("InitializeEverything", &EatingPaint::InitializeEverything);
  type.Method("ReadCurrentCustomBrush", &EatingPaint::ReadCurrentCustomBrush);
  type.Method("ReadCurrentCustomPattern", &EatingPaint::ReadCurrentCustomPattern);
  type.Method("ClearImage", &EatingPaint::ClearImage);
  type.Method("ClearImageWithImage", &EatingPaint::ClearImageWithImage);
  type.Method("ReassignFogImage", &EatingPaint::ReassignFogImage);
  type.Method("HideUI", &EatingPaint::HideUI);
  type.Method("ShowUI", &EatingPaint::ShowUI);
  type.Method("DoUndo", &EatingPaint::DoUndo);
  type.Method("SetDrawModeBrush", &EatingPaint::SetDrawModeBrush);
  type.Method("SetDrawModeFill", &EatingPaint::SetDrawModeFill);
  type.Method("SetDrawModeShapes", &EatingPaint::SetDrawModeShapes);
  type.Method("SetDrawModePattern", &EatingPaint::SetDrawModePattern);
}

namespace {
// Pixel (x, y) of a texture's straight pixels, rows from the bottom and clamped to the picture,
// as GetPixel reads it with each channel stored as truncate(channel * 255): a byte read as a
// float comes back as itself, for every byte, so the bytes are read as they are.
Rgba ReadPixelBytes(const Image& straight, int x, int y) {
  // An empty image must leave here, since the clamps below would otherwise get an upper bound of
  // -1, under their lower bound of 0.
  if (straight.Empty()) return {};
  x = std::clamp(x, 0, straight.Width() - 1);
  y = std::clamp(y, 0, straight.Height() - 1);
  // The image stores its top row first, so y is turned over: in a picture 4 rows high, y = 0 reads
  // row 3.
  return straight.At(x, straight.Height() - 1 - y);
}

// The canvas layout of `texture` read at canvas coordinates, rows from the bottom.
PixelArray ReadCanvasLayout(const Texture2D& texture, int width, int height) {
  // A texture smaller than the canvas has its right and top edge pixels repeated, a larger one is
  // cut there, and nothing is scaled: 2 columns read for a canvas 4 wide give columns 0, 1, 1, 1.
  // The cast comes before the product so that it is not computed in int.
  PixelArray bytes(static_cast<std::size_t>(width) * height);
  const Image& straight = texture.Straight();
  std::uint32_t* out = bytes.pixels();
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) *out++ = ReadPixelBytes(straight, x, y).Pack();
  return bytes;
}

// Searching backwards from position 0 can match only at the start, so a material name with
// something added after the prefix still passes.
bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }
}  // namespace

void EatingPaint::Awake() {
  useNewUI = false;
  // The camera has to be set before the set-up, because CreateFullScreenQuad takes its own `cam`
  // from it.
  paintCamera = Camera::main();
  InitializeEverything();
}

// Replaces the brushSize bound from the scene with twice the screen height, without going through
// SetBrushSize: a screen 1024 high gives 2048.
void EatingPaint::Start() { brushSize = static_cast<int>(2.0f * static_cast<float>(Screen::height())); }

void EatingPaint::InitializeEverything() {
  if (enableMouse && enableTouch)
    Log::Warning("You have enabled both Mouse & Touch, that can cause problems. Also UI hiding won't work..");
  // With scaleAdjust 1 and a screen 768 high, k is 0.75 and the default adjustment of -32 becomes
  // -24. This comes first because both the quad and the canvas size use the scaled value.
  const float k = scaleAdjust * (static_cast<float>(Screen::height()) * (1.0f / BASE_HEIGHT));
  canvasSizeAdjust = canvasSizeAdjust * k;
  pixelUVs.assign(MaxFingers, Vector2{});
  pixelUVOlds.assign(MaxFingers, Vector2{});

  if (createCanvasMesh) CreateFullScreenQuad();
  else CheckCustomMesh();

  MeshRenderer* renderer = node().GetComponent<MeshRenderer>();
  if (!renderer) {
    Log::Error("EatingPaint on '" + node().name + "' needs a MeshRenderer to show the canvas; the canvas stays empty");
    return;
  }
  Material& material = renderer->material();
  // Has to run before the mask is read further down, since it may switch useMaskImage off.
  ComputeCanvasSize(material);
  if (!material.HasProperty(targetTexture))
    Log::Error("Fatal error: Current shader doesn't have a property: '" + targetTexture + "'");

  // A picture on the material has the last word on the size: it replaces the one just computed
  // from the mask or the screen, so that the clearing image fits the canvas exactly.
  const std::shared_ptr<Texture2D> picture = material.GetTexture(targetTexture);
  if (picture) {
    usingClearingImage = true;
    texWidth = picture->width();
    texHeight = picture->height();
  }
  // A negative canvasSizeAdjust can use up the whole width or height. Both sizes are then set to
  // 0, so that WholeCanvas is empty and the size checks elsewhere see no canvas.
  if (texWidth < 1 || texHeight < 1) {
    Log::Error("EatingPaint on '" + node().name + "': the canvas would be " + std::to_string(texWidth) + " x " +
               std::to_string(texHeight) + " pixels; it stays empty and draws nothing");
    texWidth = texHeight = 0;
    pixels = {};
    return;
  }
  pixels = {};  // made by the first clearing, so no blank copy stands beside the clearing image
  // The canvas uploads its bytes in R, G, B, A order.
  const bool ownPicture = paintOnPicture && picture && picture->format() == TextureFormat::RGBA32;
  // Only an RGBA32 picture can be painted on directly; in another format it is copied into a new
  // texture even when paintOnPicture is set.
  tex = ownPicture ? picture : std::make_shared<Texture2D>(texWidth, texHeight, TextureFormat::RGBA32, false);
  tex->name = node().name;
  // Must come before SetTexture: ReadClearingImage fetches the picture from the material again,
  // and after the swap it would find the new texture there instead.
  if (picture) ReadClearingImage();
  material.SetTexture(targetTexture, tex);

  ClearImage();
  tex->filterMode = filterMode;
  tex->wrapMode = WrapMode::Clamp;
  if (useMaskImage) ReadMaskImage();
  // The undo copy is taken after the clearing, so it starts equal to the canvas, and the empty
  // undoChanges records that they do not differ anywhere.
  if (undoEnabled) {
    undoPixels = pixels;
    undoChanges = {};
  }
  // Takes its size from `pixels`, which has one only after ClearImage above.
  if (useLockArea) lockMaskPixels = PixelArray(pixels.pixelCount());
  if (!customPatterns.empty()) ReadCurrentCustomPattern();
}

// The canvas size from the mask image or the screen. When the mask is dropped the size comes
// from the screen as without a mask, so the canvas never keeps a stale or zero size.
void EatingPaint::ComputeCanvasSize(Material& material) {
  // The first two cases drop the mask and go on to the screen size at the end; only a usable mask
  // sets the size itself and returns.
  if (useMaskImage && !maskTex) {
    Log::Warning("maskImage is not assigned. Setting 'useMaskImage' to false");
    useMaskImage = false;
  } else if (useMaskImage &&
             (StartsWith(material.name, "CanvasWithAlpha") || StartsWith(material.name, "CanvasDefault"))) {
    Log::Warning(
        "CanvasWithAlpha and CanvasDefault materials do not support using MaskImage (layer). Disabling 'useMaskImage'");
    Log::Warning(
        "CanvasWithAlpha and CanvasDefault materials do not support using MaskImage (layer). Disabling "
        "'useMaskLayerOnly'");
    useMaskImage = false;
    useMaskLayerOnly = false;
    maskTex = nullptr;
  } else if (useMaskImage) {
    // This size may still give way to that of the material's picture, which is why ReadMaskImage
    // reads the mask at the canvas's size and not at its own.
    texWidth = maskTex->width();
    texHeight = maskTex->height();
    material.SetTexture("_MaskTex", maskTex);
    return;
  }
  // For a screen 1080 wide, a scaler of 0.5 and an adjustment of -24 the canvas is 540 - 24 = 516
  // pixels wide. The adjustment is added after scaling, so it counts in canvas pixels, and the sum
  // is truncated.
  texWidth = static_cast<int>(resolutionScaler * static_cast<float>(Screen::width()) + canvasSizeAdjust.x);
  texHeight = static_cast<int>(resolutionScaler * static_cast<float>(Screen::height()) + canvasSizeAdjust.y);
}

void EatingPaint::CreateFullScreenQuad() {
  cam = paintCamera;
  if (!cam) {
    Log::Error("EatingPaint on '" + node().name + "' found no camera; the canvas quad is not built");
    return;
  }
  MeshFilter* filter = node().GetComponent<MeshFilter>();
  if (!filter) filter = node().AddComponent<MeshFilter>();
  Mesh& mesh = filter->mesh();
  mesh.Clear();
  const Vector2 a = canvasSizeAdjust;
  const float w = static_cast<float>(cam->pixelWidth()), h = static_cast<float>(cam->pixelHeight());
  // Just beyond the near plane, so that the quad is not clipped away yet lies in front of nearly
  // everything else the camera sees.
  const float z = cam->nearClipPlane + 0.1f;
  // Corners run bottom left, top left, top right, bottom right, and the uv list below must keep
  // that order. They are world points stored as mesh vertices, so the quad fits the screen only
  // while the node's own transform leaves them in place.
  mesh.vertices = {cam->ScreenToWorldPoint({0, a.y, z}), cam->ScreenToWorldPoint({0, a.y + h, z}),
                   cam->ScreenToWorldPoint({a.x + w, a.y + h, z}), cam->ScreenToWorldPoint({a.x + w, a.y, z})};
  mesh.uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  mesh.triangles = {0, 1, 2, 0, 2, 3};
  mesh.RecalculateNormals();
  mesh.tangents.assign(4, Vector4{1, 0, 0, -1});
  mesh.RecalculateBounds();
  // One collider serves every rebuild: it reads the filter's mesh at each query.
  if (!node().GetComponent<MeshCollider>()) node().AddComponent<MeshCollider>();
}

// Only reports what is missing and changes nothing; set-up goes on with the mesh as it is.
void EatingPaint::CheckCustomMesh() {
  if (connectBrushStokes)
    Log::Warning(
        "Custom mesh used, but connectBrushStokes is enabled, it can cause problems on the mesh borders wrapping");
  if (!node().GetComponent<MeshCollider>())
    Log::Error("MeshCollider is missing, won't be able to raycast to canvas object");
  const MeshFilter* filter = node().GetComponent<MeshFilter>();
  if (!filter || !filter->sharedMesh)
    Log::Warning("Mesh or MeshFilter is missing, won't be able to see the canvas object");
}

void EatingPaint::ReadClearingImage() {
  MeshRenderer* renderer = node().GetComponent<MeshRenderer>();
  const std::shared_ptr<Texture2D> picture = renderer ? renderer->material().GetTexture(targetTexture) : nullptr;
  if (!picture || !tex) return;
  // A separate picture is first copied into the canvas texture, which set-up made at the same
  // size, so that both cases below read from `tex`.
  if (picture != tex) {
    tex->SetPixels32(picture->GetPixels32());
    tex->Apply();
    picture->ReleaseReadPixels();  // the canvas holds them now; the file gives them back if asked
  }
  // A picture painted on whose texture keeps only its drawing copy hands its pixels over.
  clearingImageShown = false;
  if (picture == tex && !keepTexturePixels && tex->format() == TextureFormat::RGBA32) {
    // Asked before the pixels are taken out on the next line, while the texture still has them to
    // compare with its drawing copy.
    clearingImageShown = tex->DrawableShowsPixels();
    clearPixels = PixelArray(tex->TakeRawTextureData());
  } else clearPixels = ReadCanvasLayout(*tex, texWidth, texHeight);
}

void EatingPaint::ReadMaskImage() {
  if (!maskTex) return;
  // Needs the final texWidth and texHeight, so that one index serves both mask and canvas.
  maskPixels = ReadCanvasLayout(*maskTex, texWidth, texHeight);
  maskTex->ReleaseReadPixels();
}

void EatingPaint::ReadCurrentCustomBrush() {
  // The index is tested before the element is read. On failure the bytes and sizes of the brush
  // read earlier stay in use.
  if (selectedBrush < 0 || selectedBrush >= static_cast<int>(customBrushes.size()) || !customBrushes[selectedBrush]) {
    Log::Error("Problem: No custom brushes assigned on " + node().name);
    return;
  }
  const Texture2D& brush = *customBrushes[selectedBrush];
  const int w = brush.width(), h = brush.height();
  const Image& straight = brush.Straight();
  customBrushWidth = w;
  customBrushHeight = h;
  customBrushBytes.assign(static_cast<std::size_t>(w) * h * 4, 0);
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      const Rgba c = ReadPixelBytes(straight, i, j);
      // Rows follow one another from the bottom, as on the canvas: pixel (i, j) starts at byte (j
      // * w + i) * 4.
      std::uint8_t* out = &customBrushBytes[(static_cast<std::size_t>(j) * w + i) * 4];
      out[0] = c.r, out[1] = c.g, out[2] = c.b, out[3] = c.a;
    }
  // The furthest left and bottom positions at which the whole stamp still fits: a 100-wide brush
  // on a 1056-wide canvas gives 956, and a brush wider than the canvas gives a negative number.
  // They depend on the canvas size, so the brush must be read again after that changes.
  texWidthMinusCustomBrushWidth = texWidth - w;
  texHeightMinusCustomBrushHeight = texHeight - h;
  customBrushWidthHalf = static_cast<int>(static_cast<float>(w) * 0.5f);
}

void EatingPaint::ReadCurrentCustomPattern() {
  if (customPatterns.empty() || selectedPattern < 0 || selectedPattern >= static_cast<int>(customPatterns.size()) ||
      !customPatterns[selectedPattern]) {
    Log::Error("Problem: No custom patterns assigned on " + node().name);
    return;
  }
  const Texture2D& pattern = *customPatterns[selectedPattern];
  const int w = pattern.width(), h = pattern.height();
  const Image& straight = pattern.Straight();
  customPatternWidth = w;
  customPatternHeight = h;
  patternBrushBytes.assign(static_cast<std::size_t>(w) * h * 4, 0);
  for (int i = 0; i < w; ++i)
    for (int j = 0; j < h; ++j) {
      const Rgba c = ReadPixelBytes(straight, i, j);
      // Unlike the brush, the pattern is stored column by column, and whatever reads it must index
      // it the same way. In a pattern 4 wide and 8 high, pixel (1, 2) starts at byte (1 * 8 + 2) *
      // 4 = 40.
      std::uint8_t* out = &patternBrushBytes[(static_cast<std::size_t>(i) * h + j) * 4];
      out[0] = c.r, out[1] = c.g, out[2] = c.b, out[3] = c.a;
    }
}

void EatingPaint::ClearImage() {
  // Copied before the canvas is overwritten, so that a clearing can be undone. During the first
  // set-up undoPixels is still empty and the copy is skipped.
  if (undoEnabled && !undoPixels.empty()) undoPixels = pixels;
  if (usingClearingImage) {
    ClearImageWithImage();
    return;
  }
  // Set-up leaves `pixels` empty, so the array is made here before it can be filled.
  if (!SizePixels()) return;
  pixels.Fill(clearColor);
  // Marked before the upload, which resets only shownChanges; the undo copy and TakeChanges still
  // learn that the whole canvas changed.
  MarkChanged(WholeCanvas());
  Upload(pixels);
}

void EatingPaint::ClearImageWithImage() {
  // With keepClearingImage off, clearPixels is empty after the first clearing, so a later call
  // ends here. SizePixels then keeps the present canvas, or makes one of zero bytes if there is
  // none.
  if (texWidth < 1 || texHeight < 1 || clearPixels.size() != static_cast<std::size_t>(texWidth) * texHeight * 4) {
    Log::Warning("EatingPaint on '" + node().name + "' has no clearing image; the canvas stays as it is");
    SizePixels();
    return;
  }
  if (keepClearingImage) pixels = clearPixels;
  else pixels = std::exchange(clearPixels, PixelArray());
  MarkChanged(WholeCanvas());
  // The flag holds for one clearing only, as the exchange resets it. Since the texture already
  // shows these pixels, the area just marked is dropped instead of uploaded.
  if (std::exchange(clearingImageShown, false)) shownChanges = {};
  else Upload(pixels);
}

bool EatingPaint::SizePixels() {
  // A negative size would turn into a huge number as size_t, so it counts as 0.
  const std::size_t count = static_cast<std::size_t>(std::max(texWidth, 0)) * std::max(texHeight, 0);
  // Only the number of pixels is compared: going from 100 x 200 to 200 x 100 keeps the old bytes.
  if (pixels.pixelCount() != count) {
    pixels = PixelArray(count);
    MarkChanged(WholeCanvas());
  }
  return count > 0;
}

// Each of the three records is emptied at its own time by its own user, so one cannot stand in for
// another. A record is a single rectangle: 10 x 10 changes at (0, 0) and (90, 90) together cover
// 100 x 100.
void EatingPaint::MarkChanged(PixelRect area) {
  const PixelRect changed = area.Intersect(WholeCanvas());
  shownChanges = shownChanges.Union(changed);
  undoChanges = undoChanges.Union(changed);
  readerChanges = readerChanges.Union(changed);
}

PixelRect EatingPaint::TakeChanges() {
  // Emptied even when the whole canvas is returned. The second clipping covers a canvas that has
  // shrunk since the area was marked.
  const PixelRect changed = std::exchange(readerChanges, PixelRect{});
  return textureNeedsUpdate ? WholeCanvas() : changed.Intersect(WholeCanvas());
}

void EatingPaint::ReassignFogImage() {
  // With a kept clearing image, the second clearing copies the already cleared canvas to the undo
  // array, so undo cannot bring the old strokes back. Without a clearing image this call only
  // warns, and ClearImage does the work with clearColor.
  ClearImageWithImage();
  ClearImage();
}

void EatingPaint::Upload(const PixelArray& source) {
  shownChanges = {};
  // The texture reads a full canvas of bytes from `source`, so a shorter array is refused. The
  // pending area has been dropped by then.
  if (!tex || source.size() < static_cast<std::size_t>(texWidth) * texHeight * 4) return;
  // With keepTexturePixels off the bytes go straight to the drawing copy; otherwise they are
  // loaded into the texture's own pixels first and then applied.
  if (!keepTexturePixels) return tex->ApplyRawTextureData(source.span());
  tex->LoadRawTextureData(source.span());
  tex->Apply();
}

// The texture shows the canvas outside the changed rectangle already, so it takes that alone:
// a bite costs its own rectangle, not the canvas's.
void EatingPaint::UploadChanges() {
  // Taking the rectangle also empties it, so a frame without new marks uploads nothing.
  const PixelRect changed = std::exchange(shownChanges, PixelRect{}).Intersect(WholeCanvas());
  if (changed.Empty() || !tex || pixels.size() < static_cast<std::size_t>(texWidth) * texHeight * 4) return;
  if (!keepTexturePixels) return tex->ApplyRawTextureData(pixels.span(), changed);
  tex->LoadRawTextureData(pixels.span(), changed);
  tex->Apply(changed);
}

// The capture is truncate(texWidth / resolutionScaler) x truncate(texHeight /
// resolutionScaler); each of its pixels takes the canvas pixel it covers, so a canvas made
// at another resolution than the screen comes back at screen size.
std::shared_ptr<Texture2D> EatingPaint::GetCanvasAsTexture() {
  // resolutionScaler must be above 0, as it divides here: a canvas 528 wide made at 0.5 gives a
  // capture 1056 wide.
  const int w = std::max(0, static_cast<int>(static_cast<float>(texWidth) / resolutionScaler));
  const int h = std::max(0, static_cast<int>(static_cast<float>(texHeight) / resolutionScaler));
  auto capture = std::make_shared<Texture2D>(w, h, TextureFormat::RGBA32, false);
  if (w == texWidth && h == texHeight) {
    if (!pixels.empty()) capture->LoadRawTextureData(pixels.span());
  } else if (!pixels.empty()) {
    PixelArray fitted(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
      // At a scaler of 0.5, capture rows 0 and 1 both take canvas row 0; at 2, every second canvas
      // row is skipped. The upper limit keeps float rounding from reaching past the last row.
      const int sy = std::min(texHeight - 1, static_cast<int>(static_cast<float>(y) * resolutionScaler));
      for (int x = 0; x < w; ++x) {
        const int sx = std::min(texWidth - 1, static_cast<int>(static_cast<float>(x) * resolutionScaler));
        fitted.pixels()[static_cast<std::size_t>(y) * w + x] =
            pixels.pixels()[static_cast<std::size_t>(sy) * texWidth + sx];
      }
    }
    capture->LoadRawTextureData(fitted.span());
  }
  capture->Apply();
  return capture;
}

// As large as GetCanvasAsTexture's capture; only the part of it that the screen covers is read.
std::shared_ptr<Texture2D> EatingPaint::GetScreenshot() {
  // Renders first, so that ReadPixels finds the present canvas and not the last frame's picture.
  if (paintCamera) paintCamera->Render();
  const int w = std::max(0, static_cast<int>(static_cast<float>(texWidth) / resolutionScaler));
  const int h = std::max(0, static_cast<int>(static_cast<float>(texHeight) / resolutionScaler));
  auto shot = std::make_shared<Texture2D>(w, h, TextureFormat::ARGB32, false);
  shot->ReadPixels(Rect{0, 0, static_cast<float>(w), static_cast<float>(h)}, 0, 0);
  shot->Apply();
  return shot;
}

// NOTE: no lock test; an index whose four bytes are not all on the canvas is ignored.
void EatingPaint::DrawPoint(int pixel) {
  // All four bytes must fit: on a canvas of 100 pixels, or 400 bytes, 396 is the last index
  // accepted. The test for negatives comes first because the cast would hide them.
  if (pixel < 0 || static_cast<std::size_t>(pixel) + 4 > pixels.size()) return;
  // On a canvas 10 wide, index 38 writes bytes 38 to 41: 38 / 4 = 9 lies in row 0 and 41 / 4 = 10
  // in row 1. The test above ensures that texWidth is not 0 here.
  const int firstRow = pixel / 4 / texWidth, lastRow = (pixel + 3) / 4 / texWidth;  // an unaligned index spans two
  MarkChanged({0, firstRow, texWidth, lastRow - firstRow + 1});
  pixels[pixel] = paintColor.r;
  pixels[pixel + 1] = paintColor.g;
  pixels[pixel + 2] = paintColor.b;
  pixels[pixel + 3] = paintColor.a;
}

// Only the resulting index is checked, not x itself: x = texWidth lands on the first pixel of the
// row above, so callers must keep x within the canvas.
void EatingPaint::DrawPoint(int x, int y) { DrawPoint((x + y * texWidth) * 4); }
