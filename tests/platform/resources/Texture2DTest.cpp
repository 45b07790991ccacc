#include "platform/resources/Texture2D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "SameDrawing.h"
#include "TempDirectory.h"
#include "platform/Log.h"
#include "platform/graphics/Screen.h"
#include "platform/render/SpanBlend.h"
#include "platform/resources/Resources.h"
#include "platform/time/Time.h"

namespace {
// Bytes 0, 1, 2, ... for every channel of every pixel.
std::vector<std::uint8_t> Counting(int width, int height) {
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(width) * height * 4);
  std::iota(bytes.begin(), bytes.end(), std::uint8_t{0});
  return bytes;
}

// Fills the framebuffer so that screen pixel (x, y) from the bottom-left is (x, y, 7, 255).
void PaintScreen(int width, int height) {
  Screen::SetSize(width, height);
  Image& frame = Screen::FrameBuffer();
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) frame.Set(x, height - 1 - y, {std::uint8_t(x), std::uint8_t(y), 7, 255});
}

class ScreenRead : public ::testing::Test {
 protected:
  void TearDown() override { Screen::SetSize(720, 1280); }
};
}  // namespace

TEST(Texture2D, RawDataRoundTripsInTheFormatsByteOrder) {
  for (TextureFormat format : {TextureFormat::RGBA32, TextureFormat::ARGB32}) {
    Texture2D texture(3, 2, format);
    const std::vector<std::uint8_t> bytes = Counting(3, 2);
    texture.LoadRawTextureData(bytes);
    EXPECT_EQ(texture.GetRawTextureData(), bytes);
    // The first four bytes are the bottom-left pixel.
    const Rgba first = texture.GetPixels32().front();
    EXPECT_EQ(first, format == TextureFormat::RGBA32 ? (Rgba{0, 1, 2, 3}) : (Rgba{1, 2, 3, 0}));
    EXPECT_EQ(texture.GetPixel(0, 0).g, first.g / 255.0f);
  }
}

TEST(Texture2D, RowsOfRawDataRunFromTheBottomUp) {
  Texture2D texture(2, 2);
  texture.LoadRawTextureData(Counting(2, 2));
  // Pixel (x, y) starts at byte (x + y * width) * 4.
  EXPECT_EQ(texture.GetPixel(1, 0).r * 255.0f, 4.0f);
  EXPECT_EQ(texture.GetPixel(0, 1).r * 255.0f, 8.0f);
  EXPECT_EQ(texture.Straight().At(0, 0).r, 8);  // the top image row
}

TEST(Texture2D, EveryByteSurvivesAReadAsFloatsWithTruncation) {
  Texture2D texture(256, 1);
  std::vector<std::uint8_t> bytes;
  for (int value = 0; value < 256; ++value)
    bytes.insert(bytes.end(), {std::uint8_t(value), 0, std::uint8_t(255 - value), 255});
  texture.LoadRawTextureData(bytes);
  for (int value = 0; value < 256; ++value) {
    const Color c = texture.GetPixel(value, 0);
    EXPECT_EQ(static_cast<int>(c.r * 255), value);
    EXPECT_EQ(static_cast<int>(c.b * 255), 255 - value);
  }
}

TEST(Texture2D, RefusesTooLittleRawDataOrAWrongPixelCount) {
  LogCapture log;
  Texture2D texture(2, 2);
  texture.name = "canvas";
  const std::vector<std::uint8_t> before = texture.GetRawTextureData();
  texture.LoadRawTextureData(std::vector<std::uint8_t>(15, 9));
  EXPECT_EQ(texture.GetRawTextureData(), before);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "15 bytes given, texture 'canvas' (2 x 2) needs 16"));
  texture.SetPixels32(std::vector<Rgba>(3));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "3 colours given"));
}

// A texture whose pixels code keeps elsewhere: the drawing copy made straight from raw data
// is the one LoadRawTextureData and Apply make, and pixels handed over are GetRawTextureData's.
TEST(Texture2D, RawDataAppliedOrTakenLeavesOnlyTheDrawingCopy) {
  for (TextureFormat format : {TextureFormat::RGBA32, TextureFormat::ARGB32}) {
    const std::size_t alpha = format == TextureFormat::RGBA32 ? 3 : 0;
    std::vector<std::uint8_t> bytes = Counting(5, 4);
    for (std::size_t i = 0; i < bytes.size(); i += 16) bytes[i + alpha] = 255;  // opaque beside see-through
    bytes[4 + alpha] = 0;                                                       // and a clear one
    Texture2D kept(5, 4, format), applied(5, 4, format);
    kept.LoadRawTextureData(bytes);
    kept.Apply();
    applied.ApplyRawTextureData(bytes);
    EXPECT_TRUE(std::ranges::equal(applied.Drawable().Pixels(), kept.Drawable().Pixels()));
    applied.Apply();  // nothing to apply from: the drawing copy stays
    EXPECT_TRUE(std::ranges::equal(applied.Drawable().Pixels(), kept.Drawable().Pixels()));
    // Read back, the pixels come from the drawing copy: exact where opaque or clear.
    const std::vector<std::uint8_t> back = applied.GetRawTextureData();
    ASSERT_EQ(back.size(), bytes.size());
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
      if (bytes[i + alpha] == 255) {
        EXPECT_EQ(std::vector(back.begin() + i, back.begin() + i + 4),
                  std::vector(bytes.begin() + i, bytes.begin() + i + 4));
      }
    }
    EXPECT_EQ(back[4 + alpha], 0);

    Texture2D handed(5, 4, format);
    handed.LoadRawTextureData(bytes);
    handed.Apply();
    const ZeroedVector<std::uint32_t> words = handed.TakeRawTextureData();
    ASSERT_EQ(words.size() * 4, bytes.size());
    EXPECT_EQ(std::memcmp(words.data(), bytes.data(), bytes.size()), 0);
    EXPECT_TRUE(std::ranges::equal(handed.Drawable().Pixels(), kept.Drawable().Pixels()));
  }
  LogCapture log;
  Texture2D texture(2, 2);
  texture.ApplyRawTextureData(Counting(2, 1));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "ApplyRawTextureData: 8 bytes given"));
}

// Whether the drawing copy is the whole apply of the straight pixels as they are: only a
// whole apply says so, and any write or hand-over since says no.
TEST(Texture2D, KnowsWhenTheDrawingCopyShowsThePixels) {
  const std::vector<std::uint8_t> bytes = Counting(3, 2);
  const struct {
    const char* name;
    void (*change)(Texture2D&, const std::vector<std::uint8_t>&);
    bool shows;
  } cases[] = {
      {"made from straight pixels", [](Texture2D&, const std::vector<std::uint8_t>&) {}, true},
      {"a pixel set", [](Texture2D& t, const std::vector<std::uint8_t>&) { t.SetPixel(1, 1, Color::Clear()); }, false},
      {"a pixel set and applied",
       [](Texture2D& t, const std::vector<std::uint8_t>&) {
         t.SetPixel(1, 1, Color::Clear());
         t.Apply();
       },
       true},
      {"raw data loaded", [](Texture2D& t, const std::vector<std::uint8_t>& b) { t.LoadRawTextureData(b); }, false},
      {"raw data applied", [](Texture2D& t, const std::vector<std::uint8_t>& b) { t.ApplyRawTextureData(b); }, false},
      {"read back after raw data applied",
       [](Texture2D& t, const std::vector<std::uint8_t>& b) {
         t.ApplyRawTextureData(b);
         t.GetPixels32();  // taken back from the drawing copy
       },
       false},
      {"pixels handed over", [](Texture2D& t, const std::vector<std::uint8_t>&) { t.TakeRawTextureData(); }, false},
  };
  for (const auto& [name, change, shows] : cases) {
    SCOPED_TRACE(name);
    Texture2D texture(Image(3, 2, {10, 20, 30, 128}), "picture");
    change(texture, bytes);
    EXPECT_EQ(texture.DrawableShowsPixels(), shows);
  }
  EXPECT_FALSE(Texture2D(3, 2).DrawableShowsPixels()) << "a blank texture was never applied";
}

// A rectangle of new raw data applied to a texture that showed the old data gives the drawing
// copy (pixels and coverage) of the whole new data applied, with a new content stamp, in both
// byte orders and whether or not the straight pixels are kept; the rectangle is clipped.
TEST(Texture2D, ARectangleAppliedDrawsAsTheWholeDataApplied) {
  constexpr int W = 20, H = 12;
  const struct {
    const char* name;
    PixelRect rect;
  } cases[] = {
      {"inside", {5, 3, 6, 4}},           {"left column", {0, 0, 1, H}},
      {"right column", {W - 1, 2, 1, 5}}, {"bottom row", {0, 0, W, 1}},
      {"top row", {3, H - 1, 9, 1}},      {"corner past the edges", {W - 4, H - 3, 9, 9}},
      {"the whole", {0, 0, W, H}},        {"partly below the first", {-5, -5, 8, 8}},
  };
  for (TextureFormat format : {TextureFormat::RGBA32, TextureFormat::ARGB32})
    for (const bool keepPixels : {true, false})
      for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (keepPixels ? ", pixels kept" : ", drawing copy alone"));
        const std::size_t alpha = format == TextureFormat::RGBA32 ? 3 : 0;
        const std::vector<std::uint8_t> old = Counting(W, H);
        std::vector<std::uint8_t> next = old;
        // Inside the rectangle: opaque, clear and see-through pixels in turn.
        const PixelRect inside = c.rect.Intersect({0, 0, W, H});
        for (int y = inside.y; y < inside.Bottom(); ++y)
          for (int x = inside.x; x < inside.Right(); ++x) {
            const std::size_t at = (static_cast<std::size_t>(y) * W + x) * 4;
            for (std::size_t k = 0; k < 4; ++k) next[at + k] = std::uint8_t(7 * x + 13 * y + 31 * k);
            next[at + alpha] = (x + y) % 3 == 0 ? 255 : (x + y) % 3 == 1 ? 0 : 90;
          }
        Texture2D texture(W, H, format), whole(W, H, format);
        const auto apply = [&](Texture2D& t, const std::vector<std::uint8_t>& bytes, const PixelRect* rect) {
          if (!keepPixels) return rect ? t.ApplyRawTextureData(bytes, *rect) : t.ApplyRawTextureData(bytes);
          if (!rect) {
            t.LoadRawTextureData(bytes);
            return t.Apply();
          }
          t.LoadRawTextureData(bytes, *rect);
          t.Apply(*rect);
        };
        apply(texture, old, nullptr);
        const std::uint64_t stampBefore = texture.Drawable().Stamp();
        apply(texture, next, &c.rect);
        apply(whole, next, nullptr);
        ExpectSameDrawing(texture.Drawable(), whole.Drawable());
        EXPECT_NE(texture.Drawable().Stamp(), stampBefore);
        if (keepPixels) {
          EXPECT_EQ(texture.GetRawTextureData(), next);
        }
      }
}

// The first rectangle applied to a texture whose drawing copy does not hold its pixels yet, or a
// drawing-copy apply after the straight pixels were kept, is a whole apply; an empty rectangle
// keeps the drawing copy, and too little data is refused as for the whole apply.
TEST(Texture2D, ARectangleAppliedFirstIsAWholeApplyAndTooLittleDataIsRefused) {
  const std::vector<std::uint8_t> bytes = Counting(4, 3);
  Texture2D fresh(4, 3), reference(4, 3), drawn(4, 3);
  reference.LoadRawTextureData(bytes);
  reference.Apply();
  fresh.ApplyRawTextureData(bytes, {1, 1, 1, 1});
  ExpectSameDrawing(fresh.Drawable(), reference.Drawable());
  drawn.LoadRawTextureData(bytes);
  drawn.Apply();
  drawn.ApplyRawTextureData(bytes, {0, 0, 0, 0});  // the straight pixels were kept: a whole apply
  ExpectSameDrawing(drawn.Drawable(), reference.Drawable());
  const std::uint64_t stamp = drawn.Drawable().Stamp();
  drawn.ApplyRawTextureData(Counting(4, 3), {9, 9, 2, 2});
  EXPECT_EQ(drawn.Drawable().Stamp(), stamp);

  LogCapture log;
  drawn.ApplyRawTextureData(Counting(4, 1), {0, 0, 1, 1});
  EXPECT_TRUE(log.Contains(LogLevel::Error, "ApplyRawTextureData: 16 bytes given, texture '' (4 x 3) needs 48"));
  reference.LoadRawTextureData(Counting(1, 1), {0, 0, 1, 1});
  EXPECT_TRUE(log.Contains(LogLevel::Error, "LoadRawTextureData: 4 bytes given"));
  EXPECT_EQ(reference.GetRawTextureData(), bytes);
}

TEST(Texture2D, RecordsFormatAndMipmapRequest) {
  const Texture2D plain(4, 4);
  EXPECT_EQ(plain.format(), TextureFormat::RGBA32);
  EXPECT_FALSE(plain.mipChain());
  const Texture2D shot(4, 4, TextureFormat::ARGB32, true);
  EXPECT_EQ(shot.format(), TextureFormat::ARGB32);
  EXPECT_TRUE(shot.mipChain());
}

// A texture of a picture file keeps only its drawing copy, yet its pixels read back exactly as
// the file holds them (translucent ones too, which a premultiplied copy could not give back),
// take writes, and survive the file going away.
TEST(Texture2D, APictureFileTextureReadsTheFilesOwnPixels) {
  TempDirectory dir;
  const std::filesystem::path file = dir.Path() / "picture.png";
  Image picture(2, 1);
  picture.Set(0, 0, {201, 17, 99, 3});  // premultiplied, these channels are all but lost
  picture.Set(1, 0, {10, 20, 30, 255});
  std::string error;
  ASSERT_TRUE(picture.SavePng(file.string(), error)) << error;
  Image decoded = Image::LoadFile(file.string(), error);
  ASSERT_FALSE(decoded.Empty()) << error;

  Texture2D texture(decoded, "picture", file);
  EXPECT_EQ(texture.width(), 2);
  EXPECT_EQ(texture.Drawable().At(1, 0), (Rgba{10, 20, 30, 255}));
  EXPECT_EQ(texture.Straight().At(0, 0), (Rgba{201, 17, 99, 3}));
  texture.SetPixel(1, 0, {1, 0, 0, 1});
  texture.Apply();
  EXPECT_EQ(texture.Drawable().At(1, 0), (Rgba{255, 0, 0, 255}));

  LogCapture log;
  Texture2D orphan(decoded, "orphan", file);
  std::filesystem::remove(file);
  EXPECT_EQ(orphan.GetPixel(1, 0).b, 30 / 255.0f);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "orphan")) << "the lost file is reported";
}

// A texture loaded by path knows its size from the file's header and is decoded when first drawn,
// to the same pixels as at once; a body broken behind a good header is a warning and a clear
// picture of the right size, and a header claiming too many pixels is refused at load.
TEST(Texture2D, APictureLoadedByPathIsDecodedWhenFirstDrawn) {
  TempDirectory dir;
  const std::filesystem::path oldRoot = Resources::Root();
  Resources::Install(dir.Path());
  Image picture(3, 2, {10, 20, 30, 128});
  picture.Set(2, 1, {255, 0, 0, 255});
  std::string error;
  ASSERT_TRUE(picture.SavePng((dir.Path() / "good.png").string(), error)) << error;
  const auto good = Resources::LoadTexture("good", &error);
  ASSERT_TRUE(good) << error;
  EXPECT_EQ(good->width(), 3);
  EXPECT_EQ(good->height(), 2);
  Image expected = Image::LoadFile((dir.Path() / "good.png").string(), error);
  expected.Premultiply();
  const auto all = [](std::span<const uint32_t> pixels) { return std::vector<uint32_t>(pixels.begin(), pixels.end()); };
  EXPECT_EQ(all(good->Drawable().Pixels()), all(expected.Pixels()));
  // Not drawn for the idle time: the drawing copy goes, and comes back the same from the file.
  const long drawn = Time::frameCount();
  EXPECT_FALSE(good->ReleaseIdle(drawn + 299, 300, 300));
  EXPECT_TRUE(good->ReleaseIdle(drawn + 300, 300, 300));
  EXPECT_EQ(all(good->Drawable().Pixels()), all(expected.Pixels()));
  EXPECT_EQ(std::as_const(*good).Straight().At(2, 1), (Rgba{255, 0, 0, 255}));
  // Pixels only read let their copy go, now or when not read for the idle time, and come back
  // the same from the file.
  const Texture2D& reader = *good;
  EXPECT_EQ(reader.GetPixel(2, 0), (Color{1, 0, 0, 1}));
  good->ReleaseReadPixels();
  EXPECT_EQ(reader.GetPixel(2, 0), (Color{1, 0, 0, 1}));
  EXPECT_TRUE(good->ReleaseIdle(Time::frameCount() + 1000, 300, 300));
  EXPECT_EQ(all(good->Drawable().Pixels()), all(expected.Pixels()));
  EXPECT_EQ(reader.GetPixel(2, 0), (Color{1, 0, 0, 1}));
  // Changed pixels have no file to come back from: they stay.
  good->SetPixel(0, 0, Color::Clear());
  good->ReleaseReadPixels();
  EXPECT_EQ(good->GetPixel(0, 0), Color::Clear());
  good->Apply();
  EXPECT_FALSE(good->ReleaseIdle(drawn + 1000, 300, 300));
  EXPECT_EQ(good->Drawable().At(0, 1), (Rgba{0, 0, 0, 0}));

  // The header of the good file, then noise where its pixels were.
  std::ifstream in(dir.Path() / "good.png", std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  bytes.resize(33);
  bytes += std::string(40, 'x');
  std::ofstream(dir.Path() / "broken.png", std::ios::binary) << bytes;
  const auto broken = Resources::LoadTexture("broken", &error);
  ASSERT_TRUE(broken) << error;
  LogCapture log;
  EXPECT_EQ(broken->Drawable().Width(), 3);
  EXPECT_EQ(all(broken->Drawable().Pixels()), std::vector<uint32_t>(6, 0));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "texture 'broken'")) << "the broken picture is named";
  EXPECT_EQ(broken->GetPixel(2, 1).a, 0.0f);

  // A header of 8192 x 4096 pixels, the rest missing.
  bytes.resize(33);
  bytes.replace(16, 8, std::string("\0\0\x20\0\0\0\x10\0", 8));
  std::ofstream(dir.Path() / "huge.png", std::ios::binary) << bytes;
  EXPECT_FALSE(Resources::LoadTexture("huge", &error));
  EXPECT_NE(error.find("8192 x 4096 pixels, more than the"), std::string::npos) << error;
  Resources::Install(oldRoot);
}

// The asset folder's index gives a picture's size before its file is there: while files are
// still arriving the picture is drawn and read clear, without a warning, and once its file has
// come it is drawn and read as the file holds it. Lines that are no picture's size are named
// and left out; a picture that never came, or whose file disagrees with the index, is a warning
// and stays clear at the listed size.
TEST(Texture2D, APictureInTheSizeIndexIsKnownBeforeItsFileAndDrawnOnceItComes) {
  TempDirectory dir;
  const std::filesystem::path oldRoot = Resources::Root();
  std::filesystem::create_directories(dir.Path() / "later");
  std::ofstream(dir.Path() / Resources::kPictureSizes)
      << "later/pic 3 2\nlater/gone 2 2\nlater/wrong 5 5\njust words\nlater/huge 8192 4096\n../outside 1 1\n";
  LogCapture log;
  Resources::SetFilesArriving(true);
  Resources::Install(dir.Path());
  for (const char* line : {"line 4 ", "line 5 ", "line 6 "})
    EXPECT_TRUE(log.Contains(LogLevel::Warning, line)) << "the bad " << line << "is named";
  std::string error;
  const auto pic = Resources::LoadTexture("later/pic", &error);
  ASSERT_TRUE(pic) << error;
  EXPECT_EQ(pic->width(), 3);
  EXPECT_EQ(pic->height(), 2);
  EXPECT_FALSE(Resources::LoadTexture("later/huge", &error)) << "a left-out line gives no size: the file is read";
  const auto all = [](std::span<const uint32_t> pixels) { return std::vector<uint32_t>(pixels.begin(), pixels.end()); };
  const Texture2D& reader = *pic;
  EXPECT_EQ(all(pic->Drawable().Pixels()), std::vector<uint32_t>(6, 0));
  EXPECT_EQ(reader.GetPixel(2, 1), Color::Clear());
  EXPECT_FALSE(log.Contains(LogLevel::Warning, "texture 'pic'")) << "a picture on its way is no fault";

  Image picture(3, 2, {10, 20, 30, 255});
  picture.Set(2, 0, {255, 0, 0, 255});
  ASSERT_TRUE(picture.SavePng((dir.Path() / "later/pic.png").string(), error)) << error;
  ASSERT_TRUE(picture.SavePng((dir.Path() / "later/wrong.png").string(), error)) << error;
  EXPECT_EQ(pic->Drawable().At(2, 0), (Rgba{255, 0, 0, 255})) << "drawn as soon as its file is there";
  EXPECT_EQ(reader.GetPixel(2, 1), (Color{1, 0, 0, 1}));

  Resources::SetFilesArriving(false);
  for (const char* name : {"gone", "wrong"}) {
    const auto texture = Resources::LoadTexture(std::string("later/") + name, &error);
    ASSERT_TRUE(texture) << error;
    EXPECT_EQ(all(texture->Drawable().Pixels()),
              std::vector<uint32_t>(size_t(texture->width()) * texture->height(), 0));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, std::string("texture '") + name + "'")) << name << " is named";
  }
  Resources::Install(oldRoot);
}

TEST_F(ScreenRead, CopiesAScreenRectangleToTheGivenPlace) {
  PaintScreen(6, 5);
  Texture2D texture(4, 4);
  texture.ReadPixels({2, 1, 3, 2}, 1, 2);
  EXPECT_EQ(texture.GetPixels32()[2 * 4 + 1], (Rgba{2, 1, 7, 255}));  // screen (2, 1) -> texture (1, 2)
  EXPECT_EQ(texture.GetPixels32()[3 * 4 + 3], (Rgba{4, 2, 7, 255}));  // screen (4, 2) -> texture (3, 3)
  EXPECT_EQ(texture.GetPixels32()[0], (Rgba{0, 0, 0, 0}));            // outside the copy
}

TEST_F(ScreenRead, ReadsStraightAlphaFromThePremultipliedScreen) {
  Screen::SetSize(1, 1);
  Screen::FrameBuffer().Set(0, 0, Rgba{100, 50, 0, 128});  // 50% of (200, 100, 0)
  Texture2D texture(1, 1);
  texture.ReadPixels({0, 0, 1, 1}, 0, 0);
  const Rgba read = texture.GetPixels32()[0];
  EXPECT_NEAR(read.r, 200, 1);
  EXPECT_NEAR(read.g, 100, 1);
  EXPECT_EQ(read.a, 128);
}

TEST_F(ScreenRead, SkipsWhatLiesOutsideTheScreenOrTheTextureAndSaysSo) {
  PaintScreen(4, 4);
  LogCapture log;
  Texture2D texture(3, 3);
  texture.ReadPixels({-1, 2, 6, 6}, 0, 0);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "outside the 4 x 4 screen or the 3 x 3 texture"));
  // Screen (0, 2) lands at texture (1, 0); screen column -1 and rows 4 and up do not exist.
  EXPECT_EQ(texture.GetPixels32()[1], (Rgba{0, 2, 7, 255}));
  EXPECT_EQ(texture.GetPixels32()[0], (Rgba{0, 0, 0, 0}));
  EXPECT_EQ(texture.GetPixels32()[1 * 3 + 2], (Rgba{1, 3, 7, 255}));
  EXPECT_EQ(texture.GetPixels32()[2 * 3 + 2], (Rgba{0, 0, 0, 0}));
}

// A texture made from a drawing copy alone hands the canvas the same raw data, rows from the
// bottom, and draws the same as one made from that copy straightened; its copy shows those pixels.
TEST(Texture2D, MadeFromADrawingCopyGivesWhatTheStraightPixelsGave) {
  Image straight(4, 3);
  const Rgba colours[] = {{0, 0, 0, 0}, {200, 100, 50, 255}, {255, 255, 255, 1}, {90, 180, 30, 128}, {7, 250, 3, 77}};
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) straight.Set(x, y, colours[(x + 2 * y) % 5]);
  Image drawing;
  drawing.AssignPremultiplied(straight);
  Image straightened = drawing;  // what a drawn picture handed on straight was
  straightened.Unpremultiply();
  Texture2D fromStraight(straightened, "straight");
  const std::shared_ptr<Texture2D> fromDrawing = Texture2D::FromDrawingCopy(drawing, "drawing");
  EXPECT_TRUE(fromDrawing->DrawableShowsPixels());
  EXPECT_TRUE(std::ranges::equal(fromDrawing->Drawable().Pixels(), fromStraight.Drawable().Pixels()));
  EXPECT_EQ(fromDrawing->Drawable().Coverage().size(), 3u);
  EXPECT_EQ(fromDrawing->GetPixels32(), fromStraight.GetPixels32());
  const std::shared_ptr<Texture2D> taken = Texture2D::FromDrawingCopy(drawing, "taken");
  EXPECT_EQ(taken->TakeRawTextureData(), fromStraight.TakeRawTextureData());
  EXPECT_FALSE(taken->DrawableShowsPixels()) << "handed over: the canvas keeps them now";
  ExpectSameDrawing(taken->Drawable(), fromStraight.Drawable());
}

// Handed over from a drawing copy, each row is straightened where its coverage says it shows
// something: the same words as straightening every pixel of every row, for rows clear, opaque,
// partly covered at their ends and mixed.
TEST(Texture2D, HandedOverFromADrawingCopyEveryRowIsStraightenedAsAWholeStraighteningDoes) {
  constexpr int width = 40;
  const auto row = [](int y, int x) -> Rgba {
    switch (y) {
      case 0: return {};                                                                   // clear
      case 1: return x >= 5 && x < 10 ? Rgba{200, 90, 10, std::uint8_t(20 * x)} : Rgba{};  // a few seen through
      case 2:  // partly covered ends round an opaque middle
        if (x < 3 || x >= 39) return {};
        return x < 5 || x >= 37 ? Rgba{9, 99, 199, 77} : Rgba{std::uint8_t(x), 7, 250, 255};
      case 3: return {30, 60, 90, 255};  // opaque
      default: return x % 3 == 0 ? Rgba{} : x % 3 == 1 ? Rgba{255, 1, 128, 255} : Rgba{128, 64, 32, 100};
    }
  };
  constexpr int height = 5;
  Image straight(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) straight.Set(x, y, row(y, x));
  Image drawing;
  drawing.AssignPremultiplied(straight);
  ASSERT_LT(drawing.Coverage()[2].opaqueFirst, drawing.Coverage()[2].opaqueLast) << "an opaque run to copy";
  std::vector<std::uint32_t> expected;
  for (int y = height - 1; y >= 0; --y) {
    const std::uint32_t* drawn = std::as_const(drawing).Row(y);
    std::vector<std::uint32_t> words(drawn, drawn + width);
    UnpremultiplySpan(words.data(), words.size());
    expected.insert(expected.end(), words.begin(), words.end());
  }
  const ZeroedVector<std::uint32_t> handed = Texture2D::FromDrawingCopy(drawing, "drawn")->TakeRawTextureData();
  EXPECT_TRUE(std::ranges::equal(handed, expected));
}
