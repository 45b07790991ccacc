// PictureRows on libpng: the file read whole, then decoded row by row with libpng's sequential
// reading, every row expanded to 8-bit RGBA as stb_image expands it (palettes and their
// transparency to alpha, grey to RGB, an opaque alpha added, 16-bit samples cut to their high
// byte, no gamma). An interlaced file is decoded whole at its first rows.
#include "platform/backend/png/PngPictureRows.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <vector>

#include "platform/FileBytes.h"

namespace {

// Far more than the file of the largest picture that may be decoded.
constexpr std::size_t kMostFileBytes = 64u << 20;

class PngPictureRows final : public PictureRows {
 public:
  PngPictureRows(std::string path, std::vector<uint8_t> bytes) : path(std::move(path)), bytes(std::move(bytes)) {}
  ~PngPictureRows() override { png_destroy_read_struct(&png, &info, nullptr); }

  bool ReadHeader(std::string& error);
  bool DecodeRows(Image& into, int rows, std::string& error) override;

 private:
  static void OnError(png_structp png, png_const_charp message);
  static void OnWarning(png_structp, png_const_charp) {}
  static void OnRead(png_structp png, png_bytep out, png_size_t count);
  // The libpng calls, kept apart from every object with a destructor because an error leaves
  // them by longjmp; false when libpng reported an error.
  bool StartReading();
  bool ReadRows(Image& into, int rows);
  std::string Failure(const std::string& what) const;

  std::string path;
  std::vector<uint8_t> bytes;
  std::size_t readAt = 0;
  png_structp png = nullptr;
  png_infop info = nullptr;
  bool interlaced = false;
  std::vector<png_bytep> rowPointers;  // an interlaced picture's rows, decoded all at once
  bool broken = false;
  char message[200] = {};
};

void PngPictureRows::OnError(png_structp png, png_const_charp text) {
  auto* self = static_cast<PngPictureRows*>(png_get_error_ptr(png));
  std::strncpy(self->message, text, sizeof self->message - 1);
  png_longjmp(png, 1);
}

void PngPictureRows::OnRead(png_structp png, png_bytep out, png_size_t count) {
  auto* self = static_cast<PngPictureRows*>(png_get_io_ptr(png));
  if (count > self->bytes.size() - self->readAt) png_error(png, "the file ends too early");
  std::memcpy(out, self->bytes.data() + self->readAt, count);
  self->readAt += count;
}

std::string PngPictureRows::Failure(const std::string& what) const {
  return "cannot decode image '" + path + "': " + (message[0] ? std::string(message) : what);
}

bool PngPictureRows::StartReading() {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_read_fn(png, this, OnRead);
  // The chunks' CRCs already check the compressed bytes; the zlib checksum over the inflated
  // rows again was a quarter of the inflating.
  png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
  png_read_info(png, info);
  const png_byte type = png_get_color_type(png, info);
  if (type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (type == PNG_COLOR_TYPE_GRAY && png_get_bit_depth(png, info) < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
  png_set_strip_16(png);
  if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  if (!(type & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS))
    png_set_filler(png, 0xff, PNG_FILLER_AFTER);
  interlaced = png_set_interlace_handling(png) > 1;
  png_read_update_info(png, info);
  width = int(png_get_image_width(png, info));
  height = int(png_get_image_height(png, info));
  return png_get_rowbytes(png, info) == png_size_t(width) * 4;
}

bool PngPictureRows::ReadHeader(std::string& error) {
  png = png_create_read_struct(PNG_LIBPNG_VER_STRING, this, OnError, OnWarning);
  if (png) info = png_create_info_struct(png);
  if (!info || !StartReading()) {
    error = Failure("it is no 8-bit RGBA picture after expansion");
    return false;
  }
  if (int64_t(width) * height > Image::kMaxPixels || width <= 0 || height <= 0) {
    error = "image '" + path + "' is " + std::to_string(width) + " x " + std::to_string(height) +
            " pixels, more than the " + std::to_string(Image::kMaxPixels) + " a picture may have";
    return false;
  }
  return true;
}

bool PngPictureRows::ReadRows(Image& into, int rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  if (interlaced) {
    png_read_image(png, rowPointers.data());
    rowsDone = height;
    return true;
  }
  for (const int end = rowsDone + std::min(rows, height - rowsDone); rowsDone < end; ++rowsDone)
    png_read_row(png, reinterpret_cast<png_bytep>(into.Row(rowsDone)), nullptr);
  return true;
}

bool PngPictureRows::DecodeRows(Image& into, int rows, std::string& error) {
  if (broken || into.Width() != width || into.Height() != height) {
    error = Failure("the decoding went wrong before");
    return false;
  }
  if (interlaced) {
    rowPointers.resize(std::size_t(height));
    for (int y = 0; y < height; ++y) rowPointers[std::size_t(y)] = reinterpret_cast<png_bytep>(into.Row(y));
  }
  if (!ReadRows(into, rows)) {
    broken = true;
    error = Failure("its body is broken");
    return false;
  }
  return true;
}

}  // namespace

std::unique_ptr<PictureRows> OpenPngRows(const std::string& path, std::string& error) {
  std::string problem;
  std::optional<std::vector<uint8_t>> bytes = ReadFileBytes(path, kMostFileBytes, problem);
  if (!bytes) {
    error = "image file '" + path + "' " + problem;
    return nullptr;
  }
  auto rows = std::make_unique<PngPictureRows>(path, std::move(*bytes));
  if (!rows->ReadHeader(error)) return nullptr;
  return rows;
}
