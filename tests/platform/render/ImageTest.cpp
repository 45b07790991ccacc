// Tests of Image: PNG round trips with straight and premultiplied pixels, load errors, and the
// coverage premultiplying records.
#include "platform/render/Image.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <utility>

#include "TempDirectory.h"

namespace {

// Gives each test a directory of its own, so files written by one test cannot be loaded by
// another.
class ImageFiles : public ::testing::Test {
 protected:
  std::string PathOf(const std::string& name) const { return (dir.Path() / name).string(); }

  TempDirectory dir;
};

// Width and height differ so that swapping them would show. The alphas cover opaque, clear and
// values between, and the clear pixel at (2, 0) still has a blue colour, which tells straight
// pixels from premultiplied ones after a round trip.
Image Sample() {
  Image image(3, 2);
  image.Set(0, 0, {255, 0, 0, 255});
  image.Set(1, 0, {0, 255, 0, 128});
  image.Set(2, 0, {0, 0, 255, 0});
  image.Set(0, 1, {10, 20, 30, 40});
  image.Set(1, 1, {200, 150, 100, 255});
  image.Set(2, 1, {1, 2, 3, 254});
  return image;
}

}  // namespace

TEST_F(ImageFiles, PngRoundTripKeepsStraightPixels) {
  std::string error;
  Image original = Sample();
  ASSERT_TRUE(original.SavePng(PathOf("sample.png"), error)) << error;
  Image loaded = Image::LoadFile(PathOf("sample.png"), error);
  ASSERT_EQ(loaded.Width(), 3);
  ASSERT_EQ(loaded.Height(), 2);
  EXPECT_FALSE(loaded.IsPremultiplied());
  // std::equal takes its length from the first range only, so the size checks above have to come
  // before it.
  EXPECT_TRUE(std::equal(loaded.Pixels().begin(), loaded.Pixels().end(), original.Pixels().begin()));
}

TEST_F(ImageFiles, PremultipliedImagesAreSavedWithStraightAlpha) {
  std::string error;
  Image image = Sample();
  image.Premultiply();
  ASSERT_TRUE(image.SavePng(PathOf("premultiplied.png"), error)) << error;
  Image loaded = Image::LoadFile(PathOf("premultiplied.png"), error);
  ASSERT_FALSE(loaded.Empty()) << error;
  EXPECT_EQ(loaded.At(0, 0), (Rgba{255, 0, 0, 255}));
  // Green 255 at alpha 128 is stored premultiplied as about 128 and divided back on saving; the
  // tolerance of 1 allows for rounding.
  Rgba half = loaded.At(1, 0);
  EXPECT_EQ(half.a, 128);
  EXPECT_NEAR(half.g, 255, 1);
  // Premultiplying by alpha 0 wipes the blue, and no division can bring it back, so the pixel
  // returns as all zeros.
  EXPECT_EQ(loaded.At(2, 0), (Rgba{0, 0, 0, 0}));
  EXPECT_TRUE(image.IsPremultiplied()) << "saving leaves the image as it was";
}

TEST_F(ImageFiles, BrokenOrMissingFilesGiveAnErrorNamingTheFile) {
  std::string broken = PathOf("broken.png");
  // The eight signature bytes are right, so the file looks like a PNG and fails only in what
  // follows. The temporary stream closes at the end of the statement, which puts the bytes on disk
  // before the load.
  std::ofstream(broken, std::ios::binary) << "\x89PNG\r\n\x1a\n this is not the rest of a PNG";
  std::string truncated = PathOf("truncated.png");
  {
    std::string error;
    ASSERT_TRUE(Sample().SavePng(truncated, error));
    // Forty bytes hold the signature (8) and the header chunk (25) but only the beginning of the
    // next chunk, so the size is readable and the pixels are not.
    std::filesystem::resize_file(truncated, 40);
  }
  for (const std::string& path : {broken, truncated, PathOf("missing.png")}) {
    std::string error;
    Image image = Image::LoadFile(path, error);
    EXPECT_TRUE(image.Empty()) << path;
    EXPECT_NE(error.find(path), std::string::npos) << error;
  }
}

// Bytes in memory have no path, so the caller passes a label and the error must carry it.
TEST(Image, LoadMemoryRejectsGarbageAndEmptyInputByName) {
  const uint8_t garbage[] = {1, 2, 3, 4, 5, 6, 7, 8};
  std::string error;
  EXPECT_TRUE(Image::LoadMemory(garbage, "items/5", error).Empty());
  EXPECT_NE(error.find("items/5"), std::string::npos) << error;
  // Cleared so that text from the first failure cannot pass for the second.
  error.clear();
  EXPECT_TRUE(Image::LoadMemory({}, "nothing", error).Empty());
  EXPECT_NE(error.find("nothing"), std::string::npos) << error;
}

// A run-length TGA of one grey value: a few hundred kilobytes that decode to width x height.
std::vector<uint8_t> RunLengthTga(int width, int height) {
  // A TGA header is 18 bytes, and the fields left at zero mean no identifier, no colour map and no
  // offset.
  std::vector<uint8_t> bytes(18, 0);
  bytes[2] = 11;  // run-length grayscale
  // Sizes are stored low byte first: 4097 becomes 1, 16.
  bytes[12] = uint8_t(width), bytes[13] = uint8_t(width >> 8);
  bytes[14] = uint8_t(height), bytes[15] = uint8_t(height >> 8);
  bytes[16] = 8;
  // Each packet stands for up to 128 pixels, and the last takes what remains. For 300 x 200 =
  // 60000 pixels that is 468 full packets and one of 96.
  for (int64_t left = int64_t(width) * height; left > 0; left -= 128) {
    // The top bit marks a run and the low seven bits hold its length less one, so the last 96
    // pixels give 0x80 | 95 = 0xdf.
    bytes.push_back(uint8_t(0x80 | (std::min<int64_t>(left, 128) - 1)));
    bytes.push_back(0x7f);
  }
  return bytes;
}

TEST(Image, APictureOfMoreThanTheLargestSizeIsRefusedBeforeDecoding) {
  std::string error;
  // A small picture from the same builder must load, which shows that the large one is refused for
  // its size and not for its format.
  const Image small = Image::LoadMemory(RunLengthTga(300, 200), "small", error);
  EXPECT_EQ(small.Width(), 300);
  EXPECT_TRUE(error.empty()) << error;

  // One row more than 4096 x 4096.
  EXPECT_TRUE(Image::LoadMemory(RunLengthTga(4096, 4097), "banner.png", error).Empty());
  EXPECT_NE(error.find("'banner.png' is 4096 x 4097 pixels"), std::string::npos) << error;
}

TEST(Image, SavingToAnUnwritablePathFailsWithItsName) {
  std::string error;
  EXPECT_FALSE(Sample().SavePng("/nonexistent-dir/x.png", error));
  EXPECT_NE(error.find("/nonexistent-dir/x.png"), std::string::npos) << error;
}

TEST(Image, PremultiplyingRecordsEachRowsCoverageAndWritingForgetsIt) {
  // Row 0 becomes clear at x 0, opaque from 1 to 4 and partly covered at 5. The ends are
  // exclusive, so it shows 1 to 6 and is opaque 1 to 5. Row 1 is cleared completely.
  Image image(6, 2, {9, 9, 9, 255});
  image.Set(0, 0, {0, 0, 0, 0});
  image.Set(5, 0, {1, 2, 3, 100});
  for (int x = 0; x < 6; ++x) image.Set(x, 1, {0, 0, 0, 0});
  EXPECT_TRUE(image.Coverage().empty()) << "straight pixels have none";
  image.Premultiply();
  ASSERT_EQ(image.Coverage().size(), 2u);
  const AlphaRuns& top = image.Coverage()[0];
  EXPECT_EQ(top.first, 1);
  EXPECT_EQ(top.last, 6);
  EXPECT_EQ(top.opaqueFirst, 1);
  EXPECT_EQ(top.opaqueLast, 5);
  EXPECT_EQ(image.Coverage()[1].first, image.Coverage()[1].last) << "an empty row shows nothing";

  // Row and Pixels hand out writable pixels, so the coverage has to go when they are called,
  // before anything is known to change. SetPremultiplied drops it even though the flag is already
  // true.
  const std::function<void(Image&)> writes[] = {
      [](Image& i) { i.Set(0, 0, {1, 1, 1, 255}); }, [](Image& i) { i.Row(0)[0] = 0; },
      [](Image& i) { i.Pixels()[0] = 0; },           [](Image& i) { i.Fill({}); },
      [](Image& i) { i.Unpremultiply(); },           [](Image& i) { i.SetPremultiplied(true); },
  };
  for (const auto& write : writes) {
    // Each write gets its own copy, which brings the coverage along; otherwise the first write
    // would leave nothing for the next ones to forget.
    Image copy = image;
    ASSERT_FALSE(copy.Coverage().empty());
    write(copy);
    EXPECT_TRUE(copy.Coverage().empty());
  }
}

// A picture drawn only in some rows records those rows' coverage as a whole measure does, and
// the rest as clear without reading them.
TEST(Image, MarkingDrawnRowsMeasuresThemAndRecordsTheRestClear) {
  Image drawn(20, 6);
  drawn.SetPremultiplied(true);
  // Row 2 is partly covered at x 2 and 3 and opaque from 4 to 17. The colours never exceed the
  // alpha, as premultiplied pixels require.
  for (int x = 2; x < 18; ++x) drawn.Set(x, 2, {40, 40, 40, x < 4 ? std::uint8_t(40) : std::uint8_t(255)});
  drawn.Set(7, 3, {1, 2, 3, 9});
  Image whole = drawn;
  whole.MarkPremultiplied();
  // The rows that were drawn, a range reaching past both ends that must be cut to the image, and
  // an empty range. The bottom row is exclusive.
  for (const auto& [top, bottom] : {std::pair{2, 4}, std::pair{-3, 9}, std::pair{2, 2}}) {
    SCOPED_TRACE("rows " + std::to_string(top) + " to " + std::to_string(bottom));
    Image marked = drawn;
    marked.MarkPremultiplied(top, bottom);
    EXPECT_TRUE(marked.IsPremultiplied());
    ASSERT_EQ(marked.Coverage().size(), 6u);
    for (int y = 0; y < 6; ++y) {
      const AlphaRuns got = marked.Coverage()[std::size_t(y)];
      // Rows outside the range count as clear whatever they contain: with the range 2 to 2, the
      // drawn rows 2 and 3 are recorded as empty. A caller must therefore name a range covering
      // everything it drew.
      const AlphaRuns want = y >= top && y < bottom ? whole.Coverage()[std::size_t(y)] : AlphaRuns{};
      EXPECT_TRUE(got == want) << "row " << y;
    }
  }
}

TEST(Image, AssignPremultipliedEqualsCopyingThenPremultiplying) {
  Image straight = Sample();
  Image expected = straight;
  expected.Premultiply();
  Image assigned(9, 9, {1, 2, 3, 4});  // a stale copy of another size is replaced whole
  assigned.AssignPremultiplied(straight);
  const Image& drawable = assigned;  // read only, so the coverage stays
  EXPECT_TRUE(drawable.IsPremultiplied());
  EXPECT_EQ(drawable.Width(), 3);
  EXPECT_EQ(drawable.Height(), 2);
  // Pixels on a non-const image drops its coverage, and expected's is still needed two checks
  // below, hence as_const.
  EXPECT_TRUE(std::ranges::equal(drawable.Pixels(), std::as_const(expected).Pixels()));
  ASSERT_EQ(drawable.Coverage().size(), 2u);
  EXPECT_EQ(drawable.Coverage()[0].last, expected.Coverage()[0].last);

  Image again;
  // Here the source is already premultiplied. Multiplying again would darken it, turning green 128
  // at alpha 128 into about 64.
  again.AssignPremultiplied(expected);
  EXPECT_TRUE(std::ranges::equal(again.Pixels(), expected.Pixels())) << "premultiplied sources are copied as they are";
}

TEST(Image, ReuseBecomesWhatANewImageIs) {
  Image image(8, 6, {1, 2, 3, 4});
  image.Premultiply();
  const uint64_t before = image.Stamp();
  // Shrinks from 48 pixels to 20, so old pixels, the premultiplied flag and the coverage would all
  // show if any were carried over.
  image.Reuse(5, 4, {9, 8, 7, 255});
  const Image fresh(5, 4, {9, 8, 7, 255});
  EXPECT_EQ(image.Width(), 5);
  EXPECT_EQ(image.Height(), 4);
  EXPECT_FALSE(image.IsPremultiplied());
  EXPECT_TRUE(image.Coverage().empty());
  EXPECT_NE(image.Stamp(), before);
  // Comparing vectors checks the number of pixels as well as their values, so leftovers beyond the
  // 20 would fail.
  EXPECT_EQ(std::vector<uint32_t>(image.Pixels().begin(), image.Pixels().end()),
            std::vector<uint32_t>(fresh.Pixels().begin(), fresh.Pixels().end()));
  // One side of zero is enough to make the image empty.
  image.Reuse(0, 3);
  EXPECT_TRUE(image.Empty());
  EXPECT_EQ(image.Width(), 0);
}
