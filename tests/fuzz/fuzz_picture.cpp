// Fuzzes the picture decoder with whole files, as the studio's banner arrives from the server:
// a picture within the size limit with every pixel in place, or an error naming the source,
// never a crash, a hang or an allocation the size of the claimed picture.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "platform/render/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  const Image image = Image::LoadMemory(std::span<const std::uint8_t>(data, size), "banner.png", error);
  if (image.Empty() == error.empty()) std::abort();
  if (!image.Empty()) {
    const std::int64_t pixels = std::int64_t(image.Width()) * image.Height();
    if (pixels > Image::kMaxPixels || image.Pixels().size() != std::size_t(pixels)) std::abort();
  } else if (error.find("banner.png") == std::string::npos) {
    std::abort();
  }
  return 0;
}
