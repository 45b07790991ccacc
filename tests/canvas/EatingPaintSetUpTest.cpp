// The canvas's set-up: the screen-derived size with its rescaled adjustment, a picture that
// becomes the clearing image (or the canvas itself, without a kept copy), the mask branches and their warnings, the
// quad and its collider, undo copy, pattern and brush reading, a second set-up, a canvas without pixels, and the two
// captures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "CanvasFixture.h"
#include "platform/graphics/MeshFilter.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"

namespace {
// The settings passed to MakeCanvas run while the node is still inactive, so set-up already sees
// them when the node wakes. A field changed on the returned canvas comes after set-up and can only
// affect later calls, such as ReadCurrentCustomBrush() or InitializeEverything().
class EatingPaintSetUp : public CanvasFixture {};

// Pixel (x, y), with y counted from the bottom, holds the bytes (x, y, x + y, 255), each colour
// wrapped at 256. A test can thus compute the expected pixel from its position, and a flipped or
// swapped axis shows up as a wrong colour.
std::shared_ptr<Texture2D> Gradient(int w, int h) {
  auto texture = std::make_shared<Texture2D>(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      texture->SetPixel(x, y, {(x % 256) / 255.0f, (y % 256) / 255.0f, ((x + y) % 256) / 255.0f, 1});
  texture->Apply();
  return texture;
}
}  // namespace

TEST_F(EatingPaintSetUp, APortraitScreenWithoutPictureGivesAWhiteCanvasOfTheScreenMinusTheStrip) {
  // The size must be set before MakeCanvas, because set-up reads it as the node wakes. The
  // fixture's destructor puts 720 x 1280 back for the next test.
  Screen::SetSize(1080, 1920);
  EatingPaint* paint = MakeCanvas(nullptr);
  // The default adjustment of -32 is scaled with the screen: here by 1.875 to -60, so the width is
  // 1080 - 60 = 1020. On the fixture's 720 x 1280 the factor is 1.25 and the strip is 40.
  EXPECT_FLOAT_EQ(paint->canvasSizeAdjust.x, -60);
  EXPECT_FLOAT_EQ(paint->canvasSizeAdjust.y, 0);
  EXPECT_EQ(paint->texWidth, 1020);
  EXPECT_EQ(paint->texHeight, 1920);
  EXPECT_FALSE(paint->usingClearingImage);
  ASSERT_EQ(paint->pixels.size(), 1020u * 1920 * 4);
  // All four bytes at 255 are opaque white in either byte order. ASSERT ends the test at the first
  // wrong pixel instead of reporting up to two million of them.
  for (std::size_t i = 0; i < paint->pixels.pixelCount(); ++i) ASSERT_EQ(paint->pixels.pixels()[i], 0xFFFFFFFFu) << i;
  ASSERT_TRUE(paint->tex);
  EXPECT_EQ(paint->tex->width(), 1020);
  EXPECT_EQ(paint->tex->filterMode, FilterMode::Point);
  EXPECT_EQ(paint->tex->wrapMode, WrapMode::Clamp);
  EXPECT_EQ(paint->node().GetComponent<MeshRenderer>()->material().GetTexture("_MainTex"), paint->tex);
  EXPECT_EQ(paint->brushSize, 24);
  // The first frame replaces the brush size that set-up left, so a test that drives input with its
  // own radius has to assign it after one Frame().
  Frame();
  EXPECT_EQ(paint->brushSize, 3840);
  EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
}

TEST_F(EatingPaintSetUp, TheQuadCoversTheScreenMinusTheStripAndRaysReportCanvasPositions) {
  EatingPaint* paint = MakeCanvas(nullptr);  // 720 x 1280: the strip is 40 pixels
  const Mesh& mesh = *paint->node().GetComponent<MeshFilter>()->sharedMesh;
  ASSERT_EQ(mesh.vertices.size(), 4u);
  EXPECT_EQ(mesh.triangles, (std::vector<int>{0, 1, 2, 0, 2, 3}));
  EXPECT_EQ(mesh.uv, (std::vector<Vector2>{{0, 0}, {0, 1}, {1, 1}, {1, 0}}));
  EXPECT_EQ(mesh.tangents, std::vector<Vector4>(4, Vector4{1, 0, 0, -1}));
  ASSERT_TRUE(paint->node().GetComponent<MeshCollider>());
  // By its texture coordinates (1, 1), vertex 2 is the top right corner. It is passed as a world
  // position without the node's transform, which works because MakeCanvas leaves the node where it
  // was created.
  const Vector3 corner = camera->WorldToScreenPoint(mesh.vertices[2]);
  EXPECT_NEAR(corner.x, 680, 1e-3);
  EXPECT_NEAR(corner.y, 1280, 1e-3);
  RaycastHit hit;
  // The canvas covers screen x from 0 to 680, so 340 is its middle and gives 0.5, while 700 lies
  // in the free strip and the second ray must miss.
  ASSERT_TRUE(Physics::Raycast(camera->ScreenPointToRay({340, 640, 0}), hit, Physics::Infinity, 1 << CanvasLayer));
  EXPECT_NEAR(hit.textureCoord.x, 0.5f, 1e-4);
  EXPECT_FALSE(Physics::Raycast(camera->ScreenPointToRay({700, 640, 0}), hit, Physics::Infinity, 1 << CanvasLayer));
}

TEST_F(EatingPaintSetUp, APictureInTheMaterialBecomesTheClearingImageAndSetsTheSize) {
  const auto picture = Gradient(512, 512);
  EatingPaint* paint = MakeCanvas(picture, [](EatingPaint& p) { p.undoEnabled = true; });
  EXPECT_TRUE(paint->usingClearingImage);
  EXPECT_EQ(paint->texWidth, 512);
  EXPECT_EQ(paint->texHeight, 512);
  EXPECT_EQ(PixelAt(*paint, 0, 0), picture->Straight().At(0, 511));  // row 0 is the bottom
  // Column 300 wraps to 300 - 256 = 44, row 100 stays 100, and their sum 400 wraps to 400 - 256 =
  // 144.
  EXPECT_EQ(PixelAt(*paint, 300, 100), (Rgba{44, 100, 144, 255}));
  EXPECT_EQ(paint->clearPixels, paint->pixels);
  EXPECT_EQ(paint->undoPixels, paint->pixels);  // the undo copy right after set-up
  // The material now shows a texture of the canvas's own, so strokes do not go into the picture
  // that was handed in.
  EXPECT_NE(paint->node().GetComponent<MeshRenderer>()->material().GetTexture("_MainTex"), picture);

  paint->paintColor = {0, 0, 0, 255};
  paint->FloodFill(0, 0);
  paint->ClearImage();
  EXPECT_EQ(paint->pixels, paint->clearPixels);
  EXPECT_EQ(PixelAt(*paint, 300, 100), (Rgba{44, 100, 144, 255}));
}

// The same strokes on a canvas that paints on its own picture, without keeping the clearing
// image or the texture's straight pixels, give the bytes of a canvas that copies it and draw
// the same; only clearing again differs.
TEST_F(EatingPaintSetUp, APictureMadeForTheCanvasIsPaintedOnAsItIsWithoutACopyKept) {
  // Each canvas needs its own picture object: the second one paints straight into its picture, and
  // a shared one would mix the two results.
  const auto copied = Gradient(64, 48), own = Gradient(64, 48);
  EatingPaint* reference = MakeCanvas(copied);
  EatingPaint* paint = MakeCanvas(own, [](EatingPaint& p) {
    p.paintOnPicture = true;
    p.keepClearingImage = false;
    p.keepTexturePixels = false;
  });
  EXPECT_EQ(paint->tex, own);
  EXPECT_EQ(paint->node().GetComponent<MeshRenderer>()->material().GetTexture("_MainTex"), own);
  EXPECT_NE(reference->tex, copied);
  EXPECT_TRUE(paint->clearPixels.empty());
  EXPECT_EQ(paint->pixels, reference->pixels);

  for (EatingPaint* canvas : {reference, paint}) {
    canvas->paintColor = {10, 200, 30, 128};
    canvas->brushSize = 9;
    canvas->DrawCircle(20, 30);
    // DrawCircle is called directly here, not through a press, so the flag is raised by hand to
    // have the next frame upload the pixels. The stroke comes before Frame() because the first
    // frame changes the brush size.
    canvas->textureNeedsUpdate = true;
  }
  Frame();
  EXPECT_EQ(paint->pixels, reference->pixels);
  // The comparison uses the drawing copies because the canvas's own picture no longer keeps its
  // straight pixels.
  EXPECT_TRUE(std::ranges::equal(own->Drawable().Pixels(), reference->tex->Drawable().Pixels()));

  // Without a kept clearing image, ClearImage() must only warn. This copy of the painted state
  // shows that the canvas is neither blanked nor partly changed.
  const PixelArray eaten = paint->pixels;
  paint->ClearImage();
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "has no clearing image; the canvas stays as it is"));
  EXPECT_EQ(paint->pixels, eaten);
  reference->ClearImage();
  EXPECT_EQ(reference->pixels, reference->clearPixels);
}

TEST_F(EatingPaintSetUp, APictureInAnotherByteOrderIsCopiedEvenWhenOwned) {
  // The canvas stores its pixels as RGBA32, so paintOnPicture is a request that an ARGB32 picture
  // cannot meet: set-up makes a separate texture instead.
  auto picture = std::make_shared<Texture2D>(8, 8, TextureFormat::ARGB32);
  EatingPaint* paint = MakeCanvas(picture, [](EatingPaint& p) { p.paintOnPicture = true; });
  EXPECT_NE(paint->tex, picture);
  EXPECT_EQ(paint->tex->format(), TextureFormat::RGBA32);
}

TEST_F(EatingPaintSetUp, TheMaskBranchesWarnAndFallBack) {
  const auto mask = Gradient(64, 32);
  struct Case {
    const char* name;
    std::shared_ptr<Texture2D> mask, picture;
    const char* material;
    int warnings, width, height;
    bool maskKept;
  };
  // The warning count tells the branches apart: 0 keeps the mask, 1 means no mask was assigned, 2
  // means the material's name does not suit a mask. In the last two useMaskImage is switched off,
  // and the size comes from the picture if there is one, otherwise from the screen (720 - 40 =
  // 680).
  const Case cases[] = {
      {"mask on a mask material: its size, read into maskPixels", mask, nullptr, "CanvasMask", 0, 64, 32, true},
      {"no mask assigned: one warning, the screen's size", nullptr, nullptr, "CanvasMask", 1, 680, 1280, false},
      {"CanvasDefault material: two warnings, the screen's size", mask, nullptr, "CanvasDefault", 2, 680, 1280, false},
      {"CanvasWithAlpha material with a picture: the picture's size", mask, Gradient(40, 30), "CanvasWithAlphaX", 2, 40,
       30, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The canvases of earlier cases stay in the scene and share this log, so it is emptied to
    // count the warnings of one set-up only.
    log.Clear();
    EatingPaint* paint = MakeCanvas(
        c.picture,
        [&](EatingPaint& p) {
          p.useMaskImage = true;
          p.useMaskLayerOnly = true;
          p.maskTex = c.mask;
        },
        c.material);
    EXPECT_EQ(log.Count(LogLevel::Warning), c.warnings);
    EXPECT_EQ(paint->texWidth, c.width);
    EXPECT_EQ(paint->texHeight, c.height);
    EXPECT_EQ(paint->useMaskImage, c.maskKept);
    const Material& material = paint->node().GetComponent<MeshRenderer>()->material();
    if (c.maskKept) {
      EXPECT_EQ(material.GetTexture("_MaskTex"), c.mask);
      ASSERT_EQ(paint->maskPixels.size(), 64u * 32 * 4);
      // The mask is 64 wide, so this index is column 10 of row 5, and the gradient gives 10, 5 and
      // 10 + 5 = 15.
      EXPECT_EQ(Rgba::Unpack(paint->maskPixels.pixels()[64 * 5 + 10]), (Rgba{10, 5, 15, 255}));
    } else {
      EXPECT_TRUE(paint->maskPixels.empty());
    }
    if (c.warnings == 2) {
      EXPECT_FALSE(paint->useMaskLayerOnly);
      EXPECT_FALSE(paint->maskTex);
      EXPECT_TRUE(log.Contains(LogLevel::Warning, "Disabling 'useMaskLayerOnly'"));
    }
  }
}

TEST_F(EatingPaintSetUp, WarningsAndErrorsOfTheSettingsAreLoggedAndSetUpGoesOn) {
  MakeCanvas(nullptr, [](EatingPaint& p) {
    p.enableTouch = true;
    // MakeCanvas builds its material with _MainTex and _MaskTex only, so this name is not among
    // its properties.
    p.targetTexture = "_PaintTex";
  });
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "You have enabled both Mouse & Touch, that can cause problems."));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Fatal error: Current shader doesn't have a property: '_PaintTex'"));
  log.Clear();
  // MakeCanvas adds a renderer but neither a mesh filter nor a collider. With the canvas's own
  // mesh switched off both are absent, and each is reported while set-up still goes on to size the
  // canvas.
  EatingPaint* custom = MakeCanvas(nullptr, [](EatingPaint& p) { p.createCanvasMesh = false; });
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Custom mesh used, but connectBrushStokes is enabled"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "MeshCollider is missing, won't be able to raycast to canvas object"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Mesh or MeshFilter is missing, won't be able to see the canvas object"));
  EXPECT_EQ(custom->texWidth, 680);
}

TEST_F(EatingPaintSetUp, ASecondSetUpRescalesTheAdjustmentAgainAndRebuildsEverything) {
  EatingPaint* paint = MakeCanvas(nullptr);
  // This changes only the canvas's pixel array. No frame runs before the second set-up, so the
  // texture still holds white at (5, 5), and white is what comes back.
  SetPixel(*paint, 5, 5, {1, 2, 3, 4});
  paint->InitializeEverything();
  // Each set-up multiplies the stored value again: -32 becomes -40, then -50. The width still
  // stays 680, since it now comes from the texture and not from the screen.
  EXPECT_FLOAT_EQ(paint->canvasSizeAdjust.x, -32 * 1.25f * 1.25f);
  // The canvas texture left in the material's slot is now its picture: it gives the size and
  // becomes the clearing image, as it was last uploaded.
  EXPECT_TRUE(paint->usingClearingImage);
  EXPECT_EQ(paint->texWidth, 680);
  EXPECT_EQ(PixelAt(*paint, 5, 5), (Rgba{255, 255, 255, 255}));
  EXPECT_EQ(paint->node().GetComponents<MeshCollider>().size(), 1u);
}

TEST_F(EatingPaintSetUp, PatternAndBrushImagesAreReadInTheirLayouts) {
  Screen::SetSize(1080, 1920);
  EatingPaint* missing = MakeCanvas(nullptr, [](EatingPaint& p) { p.customPatterns = {nullptr}; });
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Problem: No custom patterns assigned on Canvas"));
  EXPECT_TRUE(missing->patternBrushBytes.empty());

  const auto brush = Gradient(5, 3);
  EatingPaint* paint = MakeCanvas(nullptr, [&](EatingPaint& p) { p.customPatterns = {Gradient(4, 2)}; });
  // Brushes assigned after set-up are not read by themselves, hence the explicit call. The canvas
  // is 1020 x 1920 and the brush 5 x 3, which gives the half width 5 / 2 = 2 and the limits 1020 -
  // 5 = 1015 and 1920 - 3 = 1917.
  paint->customBrushes = {brush};
  paint->ReadCurrentCustomBrush();
  EXPECT_EQ(paint->customBrushWidthHalf, 2);
  EXPECT_EQ(paint->texWidthMinusCustomBrushWidth, 1015);
  EXPECT_EQ(paint->texHeightMinusCustomBrushHeight, 1917);
  const Rgba bottomLeft = brush->Straight().At(0, 2);
  EXPECT_EQ((Rgba{paint->customBrushBytes[0], paint->customBrushBytes[1], paint->customBrushBytes[2],
                  paint->customBrushBytes[3]}),
            bottomLeft);
  // Brush row by row: pixel (1, 2) at (2 * 5 + 1) * 4. Pattern column by column: (3, 1) at (3 * 2 + 1) * 4.
  EXPECT_EQ(paint->customBrushBytes[(2 * 5 + 1) * 4], 1);
  EXPECT_EQ(paint->customBrushBytes[(2 * 5 + 1) * 4 + 1], 2);
  EXPECT_EQ(paint->customPatternWidth, 4);
  EXPECT_EQ(paint->patternBrushBytes[(3 * 2 + 1) * 4], 3);
  EXPECT_EQ(paint->patternBrushBytes[(3 * 2 + 1) * 4 + 1], 1);

  log.Clear();
  // Index 4 is past the end of a list with one brush. The read must report it and leave the
  // earlier brush data alone.
  paint->selectedBrush = 4;
  paint->ReadCurrentCustomBrush();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Problem: No custom brushes assigned on Canvas"));
  EXPECT_EQ(paint->customBrushWidth, 5);  // the brush read before stays
}

// Brushes, patterns and mask pictures are read as GetPixel's floats stored as
// truncate(channel * 255): every byte of every channel, from a picture kept straight and from
// one that keeps only its drawing copy.
TEST_F(EatingPaintSetUp, EveryByteOfABrushIsReadAsItsFloatStoredAgain) {
  // Across 256 columns the two rows run every channel through all byte values: the first row is
  // opaque, the second has alpha equal to its column, from 0 to 255.
  Image straight(256, 2);
  for (int x = 0; x < 256; ++x) {
    const std::uint8_t v = std::uint8_t(x), w = std::uint8_t(255 - x);
    straight.Set(x, 0, {v, w, v, 255});
    straight.Set(x, 1, {w, v, w, v});
  }
  Image drawing;
  drawing.AssignPremultiplied(straight);
  EatingPaint* paint = MakeCanvas(nullptr);
  for (const auto& brush :
       {std::make_shared<Texture2D>(straight, "kept"), Texture2D::FromDrawingCopy(drawing, "drawn")}) {
    SCOPED_TRACE(brush->name);
    std::vector<std::uint8_t> expected;
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 256; ++x) {
        // The expectation comes from the brush's own GetPixel, not from the source image, because
        // premultiplying at low alpha loses colour detail. The cast truncates, so a product just
        // under a whole number gives the next byte down, and the canvas must do the same.
        const Color c = brush->GetPixel(x, y);
        for (const float channel : {c.r, c.g, c.b, c.a}) expected.push_back(std::uint8_t(channel * 255.0f));
      }
    paint->customBrushes = {brush};
    paint->selectedBrush = 0;
    paint->ReadCurrentCustomBrush();
    EXPECT_EQ(paint->customBrushBytes, expected);
  }
}

TEST_F(EatingPaintSetUp, ACanvasWithoutPixelsSaysSoAndIgnoresEverything) {
  Screen::SetSize(20, 20);
  EatingPaint* paint = MakeCanvas(nullptr, [](EatingPaint& p) {
    // On a screen 20 pixels wide this adjustment leaves no room for a single pixel. Undo and the
    // lock area are switched on so that their paths also meet the empty arrays.
    p.canvasSizeAdjust = {-1000, 0};
    p.undoEnabled = true;
    p.useLockArea = true;
  });
  EXPECT_TRUE(log.Contains(LogLevel::Error, "the canvas would be"));
  EXPECT_TRUE(paint->pixels.empty());
  paint->brushSize = 5;
  paint->DrawCircle(0, 0);
  paint->DrawPatternCircle(0, 0);
  paint->DrawCustomBrush(0, 0);
  paint->FloodFill(0, 0);
  paint->CreateAreaLockMask(0, 0);
  paint->ClearImage();
  paint->DoUndo();
  // The capture of an empty canvas is still a texture, with width 0, and not a null pointer.
  EXPECT_EQ(paint->GetCanvasAsTexture()->width(), 0);
  Frame({At(InputEventKind::PointerDown, 5, 5)});
  EXPECT_TRUE(paint->pixels.empty());
}

TEST_F(EatingPaintSetUp, CapturesHoldTheCanvasAtScreenResolution) {
  EatingPaint* paint = MakeSmallCanvas(16, 8);
  SetPixel(*paint, 3, 2, {9, 8, 7, 6});
  auto capture = paint->GetCanvasAsTexture();
  ASSERT_EQ(capture->width(), 16);
  EXPECT_EQ(capture->GetRawTextureData(),
            std::vector<std::uint8_t>(paint->pixels.bytes(), paint->pixels.bytes() + 512));

  SetPixel(*paint, 2, 2, {5, 4, 3, 2});
  paint->resolutionScaler = 2;  // a canvas made at twice the screen's resolution
  capture = paint->GetCanvasAsTexture();
  ASSERT_EQ(capture->width(), 8);
  ASSERT_EQ(capture->height(), 4);
  // Halving 16 x 8 gives 8 x 4. The exact colour shows that canvas pixel (2, 2) is taken as it is,
  // not blended with its neighbour (3, 2), which holds (9, 8, 7, 6).
  EXPECT_EQ(capture->GetPixels32()[1 * 8 + 1], (Rgba{5, 4, 3, 2}));  // canvas (2, 2) lands on (1, 1)

  paint->resolutionScaler = 1;
  // The screenshot has the canvas's 16 x 8 pixels although the screen is 720 x 1280, and it
  // differs from the canvas texture in its byte order.
  const auto shot = paint->GetScreenshot();
  EXPECT_EQ(shot->format(), TextureFormat::ARGB32);
  EXPECT_EQ(shot->width(), 16);
  EXPECT_EQ(shot->height(), 8);
}
