// Image: pixel storage, file loading through stb_image and PNG writing through stb_image_write.
#include "platform/render/Image.h"

#include "platform/FileBytes.h"
#include "platform/render/SpanBlend.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <atomic>
#include <climits>
#include <cstring>
#include <utility>

namespace {

// Far more than the file of the largest picture that may be decoded.
constexpr std::size_t kMostFileBytes = 64u << 20;

// Takes ownership of `data`: the pixels are copied and the stb buffer freed, so the caller must
// not touch it again. `data` must hold four bytes per pixel.
Image FromStbPixels(unsigned char* data, int width, int height) {
  Image image(width, height);
  std::memcpy(image.Pixels().data(), data, size_t(width) * size_t(height) * 4);
  stbi_image_free(data);
  return image;
}

// A picture too large to decode: says so, naming its size, in `error`.
bool TooManyPixels(const std::string& name, int width, int height, std::string& error) {
  // Widened before multiplying, since a claimed 65536 x 65536 would overflow an int. Exactly 4096
  // x 4096 still passes; 4097 x 4096 is refused.
  if (int64_t(width) * height <= Image::kMaxPixels) return false;
  error = "image '" + name + "' is " + std::to_string(width) + " x " + std::to_string(height) +
          " pixels, more than the " + std::to_string(Image::kMaxPixels) + " a picture may have";
  return true;
}

}  // namespace

// One side that is not positive makes both 0, so Image(5, 0) is 0 x 0 and Empty(). The buffer is
// sized from the corrected members, not from the parameters of the same name.
Image::Image(int width, int height, Rgba fill)
    : width(width > 0 && height > 0 ? width : 0),
      height(width > 0 && height > 0 ? height : 0),
      pixels(size_t(this->width) * size_t(this->height)) {
  if (fill.Pack() != 0) std::fill(pixels.begin(), pixels.end(), fill.Pack());
}

Image Image::LoadFile(const std::string& path, std::string& error) {
  std::string problem;
  // `problem` holds only the end of the sentence; the path is put in front of it here.
  const std::optional<std::vector<uint8_t>> bytes = ReadFileBytes(path, kMostFileBytes, problem);
  if (!bytes) {
    error = "image file '" + path + "' " + problem;
    return {};
  }
  return LoadMemory(*bytes, path, error);
}

Image Image::LoadMemory(std::span<const uint8_t> bytes, const std::string& name, std::string& error) {
  // stb_image takes the length as an int, so a longer span could not be passed on whole.
  if (bytes.empty() || bytes.size() > size_t(INT_MAX)) {
    error = "image '" + name + "' is empty or too large";
    return {};
  }
  int width = 0, height = 0, channels = 0;
  // The header is asked first so that an oversized picture is refused before its pixels are
  // allocated. If the header cannot be read, the load below fails as well and supplies the reason.
  if (stbi_info_from_memory(bytes.data(), int(bytes.size()), &width, &height, &channels) &&
      TooManyPixels(name, width, height, error))
    return {};
  // The final 4 asks for RGBA whatever the file stores, which FromStbPixels relies on; `channels`
  // receives the file's own count and is not used.
  unsigned char* data = stbi_load_from_memory(bytes.data(), int(bytes.size()), &width, &height, &channels, 4);
  if (!data) {
    error = "cannot decode image '" + name + "': " + stbi_failure_reason();
    return {};
  }
  return FromStbPixels(data, width, height);
}

bool Image::ReadSize(const std::string& path, int& width, int& height, std::string& error) {
  // Far more than any picture's header needs.
  constexpr std::size_t headBytes = 4096;
  uint64_t size = 0;
  std::string problem;
  const std::optional<std::vector<uint8_t>> head = ReadFileHead(path, headBytes, size, problem);
  if (!head) {
    error = "image file '" + path + "' " + problem;
    return false;
  }
  int channels = 0;
  // Emptiness is tested first, so stb_image never sees an empty buffer and its failure reason is
  // read only after it has run.
  if (head->empty() || !stbi_info_from_memory(head->data(), int(head->size()), &width, &height, &channels)) {
    error = "cannot decode image '" + path + "': " + (head->empty() ? "the file is empty" : stbi_failure_reason());
    return false;
  }
  // When the picture is refused for its size, `width` and `height` have still been filled in.
  return !TooManyPixels(path, width, height, error);
}

bool Image::SavePng(const std::string& path, std::string& error) const {
  if (Empty()) {
    error = "cannot save empty image as '" + path + "'";
    return false;
  }
  // The conversion works on a copy, so this image keeps its premultiplied pixels, coverage and
  // stamp.
  Image straight = *this;
  straight.Unpremultiply();
  if (!stbi_write_png(path.c_str(), width, height, 4, straight.pixels.data(), width * 4)) {
    error = "cannot write PNG file '" + path + "'";
    return false;
  }
  return true;
}

std::string Image::EncodePng(std::string& error) const {
  if (Empty()) {
    error = "cannot encode an empty image as PNG";
    return {};
  }
  Image straight = *this;
  straight.Unpremultiply();
  std::string bytes;
  // The writer may hand over the PNG in several pieces, so each is appended. The lambda captures
  // nothing because stb needs a plain function pointer; the string arrives through `to`.
  auto append = [](void* to, void* data, int size) {
    static_cast<std::string*>(to)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
  };
  if (!stbi_write_png_to_func(append, &bytes, width, height, 4, straight.pixels.data(), width * 4)) {
    error = "cannot encode the image as PNG";
    return {};
  }
  return bytes;
}

uint64_t Image::NewStamp() {
  // Counting starts at 1 because a stamp of 0 means none has been given yet. Relaxed order is
  // enough: only uniqueness matters, and no other data is published through the counter.
  static std::atomic<uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

// `rect` must lie within the image's rows, as they index the coverage unchecked. Runs are
// half-open: a row opaque in [2, 10) covers a rectangle with x 3 and width 7, but not width 8.
bool Image::IsOpaque(const PixelRect& rect) const {
  if (coverage.empty() || rect.Empty()) return false;
  for (int y = rect.y; y < rect.Bottom(); ++y) {
    const AlphaRuns& runs = coverage[size_t(y)];
    if (runs.opaqueFirst > rect.x || runs.opaqueLast < rect.Right()) return false;
  }
  return true;
}

void Image::MarkPremultiplied() {
  // The flag goes first: setting it clears the coverage, so a measurement made earlier would be
  // lost.
  SetPremultiplied(true);
  MeasureCoverage();
}

void Image::MarkPremultiplied(int top, int bottom) {
  SetPremultiplied(true);
  // Rows outside the band get the default entry, which counts as clear. They must really be clear,
  // or drawing will skip what they hold.
  coverage.assign(size_t(height), AlphaRuns{});
  for (int y = std::max(top, 0); y < std::min(bottom, height); ++y)
    coverage[size_t(y)] = MeasureAlphaRuns(std::as_const(*this).Row(y), size_t(width));
}

void Image::Fill(Rgba c) {
  Touch();
  // The colour is packed in the form the buffer already has, so the premultiplied flag stays true
  // to the pixels.
  std::fill(pixels.begin(), pixels.end(), premultiplied ? c.PackPremultiplied() : c.Pack());
}

void Image::Premultiply() {
  // Multiplying twice would darken translucent pixels. A buffer that was only flagged
  // premultiplied also leaves here, so it gains no coverage record.
  if (premultiplied) return;
  Touch();
  PremultiplySpan(pixels.data(), pixels.size());
  premultiplied = true;
  MeasureCoverage();
}

void Image::AssignPremultiplied(const Image& source) {
  // A plain copy also brings the coverage and the stamp along, so caches keyed by stamp treat both
  // images as the same content.
  if (source.premultiplied) {
    *this = source;
    return;
  }
  Touch();
  width = source.width;
  height = source.height;
  pixels.resize(source.pixels.size());
  PremultiplySpan(pixels.data(), source.pixels.data(), pixels.size());
  premultiplied = true;
  MeasureCoverage();
}

ZeroedVector<uint32_t> Image::TakePixels() {
  // Moving the buffer out leaves the size, flag, coverage and stamp behind, so the whole image is
  // reset next.
  ZeroedVector<uint32_t> taken = std::move(pixels);
  *this = Image();
  return taken;
}

void Image::Reuse(int newWidth, int newHeight, Rgba fill) {
  const bool some = newWidth > 0 && newHeight > 0;
  width = some ? newWidth : 0;
  height = some ? newHeight : 0;
  // Unlike the constructor, this writes every pixel even for a clear fill, because the old
  // contents may still be in the buffer.
  pixels.assign(size_t(width) * size_t(height), fill.Pack());
  premultiplied = false;
  coverage.clear();
  stamp = 0;
}

void Image::MeasureCoverage() {
  coverage.resize(size_t(height));
  for (int y = 0; y < height; ++y) {
    // Read through the const Row(): the mutable one calls Touch(), which would empty the coverage
    // while it is being filled.
    coverage[size_t(y)] = MeasureAlphaRuns(std::as_const(*this).Row(y), size_t(width));
  }
}

void Image::Unpremultiply() {
  if (!premultiplied) return;
  // This also drops the coverage, so IsOpaque() answers false until the picture is premultiplied
  // or marked again.
  Touch();
  UnpremultiplySpan(pixels.data(), pixels.size());
  premultiplied = false;
}
