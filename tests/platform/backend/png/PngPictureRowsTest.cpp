/*
 * Writes small PNGs with libpng, reads them and the shipped pictures back through the row decoder,
 * and compares the pixels with those of Image::LoadFile. WriteKind makes a file from a Kind,
 * DecodeInSteps opens it with OpenPngRows and calls DecodeRows until Done, and All turns both
 * images into vectors that can be compared. An empty Image stands for failure, with the reason
 * left in the error string. The last test damages files and checks where the error appears and
 * which file it names.
 */
#include "platform/backend/png/PngPictureRows.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "TempDirectory.h"

namespace {

std::vector<uint32_t> All(const Image& image) { return {image.Pixels().begin(), image.Pixels().end()}; }

// The file decoded by the row decoder, `step` rows at a time.
Image DecodeInSteps(const std::string& path, int step, std::string& error) {
  // A null result means the file was refused at opening, with the reason in error.
  std::unique_ptr<PictureRows> rows = OpenPngRows(path, error);
  if (!rows) return {};
  Image into(rows->Width(), rows->Height());
  // The decoder keeps its place between calls, so the loop passes the same image each time and
  // ends when the decoder reports Done. A failing call gives up the whole image, so half-filled
  // pixels are not compared.
  while (!rows->Done())
    if (!rows->DecodeRows(into, step, error)) return {};
  return into;
}

// One row of the test table; name appears in failure messages.
struct Kind {
  const char* name;
  int colorType;
  // Bits for each sample, or for each palette index; below 8, several pixels share a byte.
  int bitDepth;
  bool interlaced;
  bool transparency;  // a tRNS chunk: palette alphas, or the transparent grey or colour
};

// A 13 x 7 PNG of `kind` whose samples run through their whole range.
void WriteKind(const std::string& path, const Kind& kind) {
  FILE* file = std::fopen(path.c_str(), "wb");
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_init_io(png, file);
  const int width = 13, height = 7;
  png_set_IHDR(png, info, width, height, kind.bitDepth, kind.colorType,
               kind.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  std::vector<png_color> palette;
  // Sixteen entries, so that every 4-bit index has a colour. The arithmetic stays within a byte:
  // entry 15 is 240, 120, 75.
  for (int i = 0; i < 16; ++i) palette.push_back({png_byte(i * 16), png_byte(255 - i * 9), png_byte(i * 5)});
  // Five alphas for sixteen entries: PNG treats entries beyond the tRNS list as opaque, so both
  // covered and uncovered indices occur.
  std::vector<png_byte> alphas = {0, 40, 128, 255, 7};
  if (kind.colorType == PNG_COLOR_TYPE_PALETTE) {
    png_set_PLTE(png, info, palette.data(), int(palette.size()));
    if (kind.transparency) png_set_tRNS(png, info, alphas.data(), int(alphas.size()), nullptr);
  } else if (kind.transparency) {
    png_color_16 key{};
    // In 2-bit grey, 3 is the largest sample. The pixel at x = 3, y = 0 has it: 111 % 4 = 3.
    key.gray = 3;
    key.red = 3, key.green = 3, key.blue = 3;
    png_set_tRNS(png, info, nullptr, 0, &key);
  }
  // Writes the chunks that come before the pixels, so the palette and transparency must be set by
  // now.
  png_write_info(png, info);
  const int channels = png_get_channels(png, info);
  const int maxSample = (1 << kind.bitDepth) - 1;
  // Rounded up to whole bytes: 13 pixels of 4 bits are 52 bits, so 7 bytes.
  const std::size_t rowBytes = png_get_rowbytes(png, info);
  // The rows must start as zeros, because samples narrower than a byte are merged in with |=.
  std::vector<std::vector<png_byte>> rows(height, std::vector<png_byte>(rowBytes));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x)
      for (int c = 0; c < channels; ++c) {
        // The factors differ for column, row and channel, so swapped axes or channels change the
        // bytes. At x = 12, y = 6, c = 3 the sum is 1149, which gives 125 at 8 bits.
        const int sample = ((x * 37 + y * 91 + c * 53) % (maxSample + 1));
        const int bit = (x * channels + c) * kind.bitDepth;
        if (kind.bitDepth == 16) {
          // PNG stores 16-bit samples with the high byte first: 1149 becomes 4, 125.
          rows[y][bit / 8] = png_byte(sample >> 8);
          rows[y][bit / 8 + 1] = png_byte(sample);
        } else {
          // The leftmost pixel takes the highest bits. With 4-bit indices, x = 2 starts at bit 8
          // and is shifted by 4, and x = 3 starts at bit 12 and is shifted by 0. Palette samples
          // are reduced to 0..15 because an 8-bit index could otherwise point past the sixteen
          // colours.
          rows[y][bit / 8] |= png_byte((kind.colorType == PNG_COLOR_TYPE_PALETTE ? sample % 16 : sample)
                                       << (8 - kind.bitDepth - bit % 8));
        }
      }
  }
  std::vector<png_bytep> pointers;
  for (auto& row : rows) pointers.push_back(row.data());
  // png_write_image makes the Adam7 passes itself, so interlaced kinds use the same full-width
  // rows.
  png_write_image(png, pointers.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Closing flushes the stdio buffer; the callers read the file right afterwards.
  std::fclose(file);
}

}  // namespace

// Every kind of PNG decodes, in steps of any size, to the bytes stb_image gives.
TEST(PngPictureRows, EveryKindOfPngDecodesToTheBytesOfStbImage) {
  const Kind kinds[] = {
      {"rgba", PNG_COLOR_TYPE_RGB_ALPHA, 8, false, false},
      {"rgb", PNG_COLOR_TYPE_RGB, 8, false, false},
      {"rgb with a transparent colour", PNG_COLOR_TYPE_RGB, 8, false, true},
      {"grey", PNG_COLOR_TYPE_GRAY, 8, false, false},
      {"grey of 1 bit", PNG_COLOR_TYPE_GRAY, 1, false, false},
      {"grey of 2 bits with a transparent grey", PNG_COLOR_TYPE_GRAY, 2, false, true},
      {"grey of 4 bits", PNG_COLOR_TYPE_GRAY, 4, false, false},
      {"grey and alpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, false},
      {"palette", PNG_COLOR_TYPE_PALETTE, 8, false, false},
      {"palette of 4 bits with alphas", PNG_COLOR_TYPE_PALETTE, 4, false, true},
      {"rgba of 16 bits", PNG_COLOR_TYPE_RGB_ALPHA, 16, false, false},
      {"rgb of 16 bits", PNG_COLOR_TYPE_RGB, 16, false, false},
      {"interlaced rgba", PNG_COLOR_TYPE_RGB_ALPHA, 8, true, false},
      {"interlaced palette", PNG_COLOR_TYPE_PALETTE, 8, true, true},
  };
  TempDirectory dir;
  for (const Kind& kind : kinds) {
    const std::string path = (dir.Path() / "kind.png").string();
    WriteKind(path, kind);
    std::string error;
    const Image expected = Image::LoadFile(path, error);
    ASSERT_FALSE(expected.Empty()) << kind.name << ": " << error;
    // For 7 rows, 1 goes row by row, 3 leaves a last step of one row, and 100 asks for more rows
    // than there are.
    for (int step : {1, 3, 100}) {
      const Image decoded = DecodeInSteps(path, step, error);
      // A failed decode gives an empty image, so this stops here and shows the decoder's error
      // before the pixels are compared.
      ASSERT_EQ(decoded.Width(), expected.Width()) << kind.name << ": " << error;
      EXPECT_EQ(All(decoded), All(expected)) << kind.name << " in steps of " << step;
    }
  }
}

TEST(PngPictureRows, EveryShippedPictureDecodesToTheBytesOfStbImage) {
  int pictures = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(GRILLORY_ASSET_DIR)) {
    if (entry.path().extension() != ".png") continue;
    std::string error;
    const Image expected = Image::LoadFile(entry.path().string(), error);
    ASSERT_FALSE(expected.Empty()) << error;
    const Image decoded = DecodeInSteps(entry.path().string(), 16, error);
    // EXPECT_TRUE on the comparison keeps the pixel values of large pictures out of the failure
    // message.
    EXPECT_TRUE(All(decoded) == All(expected)) << entry.path() << " " << error;
    ++pictures;
  }
  // Without this, a wrong or empty asset directory would pass with nothing compared.
  EXPECT_GT(pictures, 50);
}

// A file that is no PNG is refused at opening; a body broken behind a good header fails at the
// rows it breaks, naming the file, and decodes nothing more.
TEST(PngPictureRows, BrokenFilesAreReportedByName) {
  TempDirectory dir;
  const std::string good = (dir.Path() / "good.png").string();
  WriteKind(good, {"rgba", PNG_COLOR_TYPE_RGB_ALPHA, 8, false, false});
  std::ifstream in(good, std::ios::binary);
  // The extra parentheses keep this from being parsed as a function declaration.
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

  const std::string text = (dir.Path() / "text.png").string();
  std::ofstream(text, std::ios::binary) << "not a picture";
  std::string error;
  EXPECT_FALSE(OpenPngRows(text, error));
  EXPECT_NE(error.find("text.png"), std::string::npos) << error;
  error.clear();
  EXPECT_FALSE(OpenPngRows((dir.Path() / "missing.png").string(), error));
  EXPECT_NE(error.find("missing.png"), std::string::npos) << error;

  const std::string cut = (dir.Path() / "cut.png").string();
  // Half the bytes still hold the signature and header at the front, so opening works and the
  // damage shows up in the pixel data.
  std::ofstream(cut, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
  error.clear();
  std::unique_ptr<PictureRows> rows = OpenPngRows(cut, error);
  ASSERT_TRUE(rows) << error;
  Image into(rows->Width(), rows->Height());
  EXPECT_FALSE(rows->DecodeRows(into, rows->Height(), error));
  EXPECT_NE(error.find("cut.png"), std::string::npos) << error;
  EXPECT_FALSE(rows->DecodeRows(into, 1, error)) << "nothing more is decoded";
}
