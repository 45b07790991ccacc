// The canvas's frame as a player drives it: the bite rule (one drawing and one eating sound a
// press), presses beside the canvas, the lock ray, fills that need a new position, touches by
// finger id, undo on "u", and the one upload a frame.
#include <gtest/gtest.h>

#include "CanvasFixture.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioRecorder.h"

namespace {
using K = InputEventKind;
constexpr Rgba White{255, 255, 255, 255};

class EatingPaintInput : public CanvasFixture {
 protected:
  EatingPaintInput() {
    AudioOutput::Install(&recorder);
    Node* soundNode = scene.CreateNode("SoundManager");
    soundNode->SetActive(false);
    soundNode->AddComponent<AudioSource>()->playOnAwake = false;
    soundNode->AddComponent<SoundManager>()->eatingSound = AudioClips::Load("sounds/eating");
    soundNode->SetActive(true);
  }
  ~EatingPaintInput() override { AudioOutput::Install(&run.recorder); }

  // A 720 x 1280 canvas on the whole screen (one canvas pixel per screen pixel), a solid
  // round brush of radius 3 once the first frame has set its own size.
  EatingPaint* MakeScreenCanvas(const Settings& settings = {}) {
    EatingPaint* paint = MakeCanvas(nullptr, [&](EatingPaint& p) {
      p.canvasSizeAdjust = {0, 0};
      p.useAdditiveColors = false;
      if (settings) settings(p);
    });
    Frame();
    paint->brushSize = 3;
    return paint;
  }
  int Bites() const { return recorder.CountPlays("eating"); }
  // Painted pixels: those that are no longer white.
  static int Painted(const EatingPaint& p) {
    int n = 0;
    for (std::size_t i = 0; i < p.pixels.pixelCount(); ++i) n += p.pixels.pixels()[i] != White.Pack();
    return n;
  }
  static constexpr int DiscArea = 25;  // offsets with dx * dx + dy * dy < 9: |dx|, |dy| <= 2

  AudioRecorder recorder;
};
}  // namespace

TEST_F(EatingPaintInput, APressDrawsOnceWithOneEatingSoundUntilReleased) {
  EatingPaint* paint = MakeScreenCanvas();
  Frame({At(K::PointerDown, 100, 200)});
  EXPECT_EQ(Bites(), 1);
  EXPECT_EQ(Painted(*paint), DiscArea);
  EXPECT_EQ(PixelAt(*paint, 100, 200), (Rgba{255, 0, 0, 255}));
  EXPECT_FALSE(paint->isPaintEnable);
  Frame({At(K::PointerMove, 300, 400)});
  Frame({At(K::PointerMove, 320, 420)});
  EXPECT_EQ(Painted(*paint), DiscArea);
  EXPECT_EQ(Bites(), 1);
  Frame({At(K::PointerUp, 320, 420)});
  EXPECT_TRUE(paint->isPaintEnable);
  Frame({At(K::PointerDown, 500, 600)});
  EXPECT_EQ(Bites(), 2);
  EXPECT_EQ(Painted(*paint), 2 * DiscArea);
  // The texture shows the canvas after the frame: one upload.
  EXPECT_EQ(paint->tex->GetRawTextureData(),
            std::vector<std::uint8_t>(paint->pixels.bytes(), paint->pixels.bytes() + paint->pixels.size()));
  EXPECT_FALSE(paint->textureNeedsUpdate);
}

TEST_F(EatingPaintInput, APressBesideTheCanvasDraggedOntoItDrawsEveryFrameWithoutSound) {
  EatingPaint* paint = MakeCanvas(nullptr, [](EatingPaint& p) { p.useAdditiveColors = false; });  // 40-pixel strip
  Frame();
  paint->brushSize = 3;
  Frame({At(K::PointerDown, 700, 600)});
  EXPECT_TRUE(paint->wentOutside);
  EXPECT_EQ(Painted(*paint), 0);
  Frame({At(K::PointerMove, 100, 600)});
  Frame({At(K::PointerMove, 110, 600)});
  Frame({At(K::PointerMove, 120, 600)});
  EXPECT_EQ(Bites(), 0);
  EXPECT_TRUE(paint->isPaintEnable);
  for (int x : {100, 110, 120}) EXPECT_EQ(PixelAt(*paint, x, 600), (Rgba{255, 0, 0, 255})) << x;
  Frame({At(K::PointerUp, 120, 600)});
  const int painted = Painted(*paint);
  Frame({At(K::PointerMove, 300, 600)});
  EXPECT_EQ(Painted(*paint), painted);
}

TEST_F(EatingPaintInput, APressWhoseLockRayMissesDrawsNothingAndStaysSilent) {
  EatingPaint* paint = MakeCanvas(nullptr, [](EatingPaint& p) { p.useLockArea = true; });
  Frame();
  Frame({At(K::PointerDown, 700, 600)});
  EXPECT_EQ(Bites(), 0);
  EXPECT_EQ(Painted(*paint), 0);
  EXPECT_TRUE(paint->isPaintEnable);
}

TEST_F(EatingPaintInput, TheLockedAreaConfinesTheBrushToTheAreaOfThePress) {
  // The left half is white, the right half blue; a press on the left locks the white half,
  // and the brush, as large as the screen, paints that half only.
  EatingPaint* paint = MakeScreenCanvas([](EatingPaint& p) { p.useLockArea = true; });
  for (int y = 0; y < 1280; ++y)
    for (int x = 360; x < 720; ++x) SetPixel(*paint, x, y, {0, 0, 255, 255});
  paint->brushSize = 3000;
  Frame({At(K::PointerDown, 100, 100)});
  EXPECT_EQ(Bites(), 1);
  EXPECT_EQ(PixelAt(*paint, 359, 1279), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(PixelAt(*paint, 360, 0), (Rgba{0, 0, 255, 255}));
}

TEST_F(EatingPaintInput, FillModeNeedsANewPositionOnTheMouseButNotOnATouch) {
  EatingPaint* paint = MakeScreenCanvas([](EatingPaint& p) { p.drawMode = DrawMode1::FloodFill; });
  Frame({At(K::PointerDown, 100, 200)});  // pixelUV moves from (0, 0) to the press: fills
  EXPECT_EQ(PixelAt(*paint, 5, 5), (Rgba{255, 0, 0, 255}));
  Frame({At(K::PointerUp, 100, 200)});
  paint->paintColor = {0, 255, 0, 255};
  Frame({At(K::PointerDown, 100, 200)});  // the same position as the last press: no fill
  EXPECT_EQ(PixelAt(*paint, 5, 5), (Rgba{255, 0, 0, 255}));
  Frame({At(K::PointerUp, 100, 200)});

  paint->enableMouse = false;
  paint->enableTouch = true;
  Frame({At(K::TouchBegan, 100, 200, 3)});
  EXPECT_EQ(PixelAt(*paint, 5, 5), (Rgba{0, 255, 0, 255}));
  paint->paintColor = {0, 0, 255, 255};
  Frame({At(K::TouchMoved, 101, 200, 3)});  // a touch fills without a new canvas position test
  EXPECT_EQ(PixelAt(*paint, 5, 5), (Rgba{0, 0, 255, 255}));
  EXPECT_EQ(Bites(), 2);  // one a mouse press, filled or not; touches play none
}

TEST_F(EatingPaintInput, TouchesKeepAStrokePerFingerAndIgnoreIdsPastNineteen) {
  EatingPaint* paint = MakeScreenCanvas([](EatingPaint& p) {
    p.enableMouse = false;
    p.enableTouch = true;
  });
  Frame({At(K::TouchBegan, 100, 100, 0), At(K::TouchBegan, 600, 100, 1)});
  EXPECT_EQ(Painted(*paint), 2 * DiscArea);
  paint->brushSize = 3;
  // Finger 1 moves far: its old and new positions are joined by a line of stamps.
  Frame({At(K::TouchMoved, 600, 160, 1)});
  EXPECT_EQ(PixelAt(*paint, 600, 130), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(PixelAt(*paint, 100, 130), White);
  const int painted = Painted(*paint);
  Frame({At(K::TouchEnded, 100, 100, 0), At(K::TouchEnded, 600, 160, 1)});
  Frame({At(K::TouchBegan, 300, 700, 25)});
  EXPECT_EQ(Painted(*paint), painted);
}

TEST_F(EatingPaintInput, UndoRestoresTheCanvasOfTheLastPressStartOnce) {
  EatingPaint* paint = MakeScreenCanvas([](EatingPaint& p) { p.undoEnabled = true; });
  Frame({At(K::PointerDown, 100, 100)});
  Frame({At(K::PointerUp, 100, 100)});
  const PixelArray afterFirst = paint->pixels;
  Frame({At(K::PointerDown, 400, 400)});
  Frame({At(K::PointerUp, 400, 400)});
  EXPECT_NE(paint->pixels, afterFirst);
  Frame({{K::KeyDown, 0, 0, 0, "u"}});
  EXPECT_EQ(paint->pixels, afterFirst);
  EXPECT_EQ(PixelAt(*paint, 100, 100), (Rgba{255, 0, 0, 255}));
  Frame({{K::KeyUp, 0, 0, 0, "u"}});
  Frame({{K::KeyDown, 0, 0, 0, "u"}});
  EXPECT_EQ(paint->pixels, afterFirst);
  EXPECT_EQ(paint->tex->GetRawTextureData()[(400 + 400 * 720) * 4 + 1], 255);  // the texture shows the undo
}
