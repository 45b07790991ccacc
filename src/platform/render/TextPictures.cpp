// TextPictures: the size ladder, the keys and the ageing.
#include "platform/render/TextPictures.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
constexpr int StepsPerOctave = 4;
constexpr int MaxPixelSize = 1024;

template <typename T>
void Append(std::string& key, const T& value) {
  char bytes[sizeof(T)];
  std::memcpy(bytes, &value, sizeof(T));
  key.append(bytes, sizeof(T));
}
}  // namespace

// Works in logarithms: 33 gives log2 of about 5.04, times 4 is 20.2, rounded up to step 21, and
// 2^(21/4) is about 38.05, so 39. The small subtractions keep float error from pushing an exact
// step such as 32 up to the next one. NaN fails the comparison and gives 1, and sizes past 1024
// give 1024.
int TextPictures::StepAtOrAbove(float pixelSize) {
  if (!(pixelSize > 1)) return 1;
  const float step = std::ceil(float(StepsPerOctave) * std::log2(pixelSize) - 1e-4f);
  const int size = int(std::ceil(std::exp2(step / float(StepsPerOctave)) - 1e-3f));
  return std::clamp(std::max(size, int(std::ceil(pixelSize))), 1, MaxPixelSize);
}

void TextPictures::BeginFrame() {
  ++frame;
  std::erase_if(entries, [this](const auto& entry) {
    // A picture last drawn in frame 5 survives frame 7 and goes in frame 8. Its bytes are
    // subtracted here because the entry is gone afterwards.
    if (frame - entry.second.lastDrawn <= MaxIdleFrames) return false;
    bytes -= PictureBytes(entry.second.picture);
    return true;
  });
}

Image TextPictures::Spare(int width, int height) {
  const size_t wanted = size_t(std::max(width, 0)) * size_t(std::max(height, 0)) * 4;
  auto spare = entries.end();
  for (auto at = entries.begin(); at != entries.end(); ++at) {
    const size_t size = PictureBytes(at->second.picture);
    // Get inserts its entry before `make` runs, so the entry being filled is in this loop; `size >
    // 0` keeps it from being taken and erased under Get.
    if (at->second.lastDrawn < frame && size > 0 && size >= wanted && size <= 2 * wanted &&
        (spare == entries.end() || size < PictureBytes(spare->second.picture)))
      spare = at;
  }
  if (spare == entries.end()) return Image(width, height);
  Image picture = std::move(spare->second.picture.image);
  // Subtracted while the picture still has its old size; Get adds the new one.
  bytes -= size_t(picture.Width()) * size_t(picture.Height()) * 4;
  entries.erase(spare);
  picture.Reuse(width, height);
  return picture;
}

std::string TextPictures::KeyOf(const Font& font, std::string_view text, const TextStyle& style, float boxWidth,
                                float boxHeight, int pixelSize) {
  std::string key;
  Append(key, &font);
  Append(key, pixelSize);
  Append(key, style.pixelSize);
  Append(key, style.color.Pack());
  Append(key, style.hAlign);
  Append(key, style.vAlign);
  Append(key, style.lineSpacing);
  Append(key, style.effect);
  Append(key, style.effectColor.Pack());
  Append(key, style.effectSize);
  Append(key, boxWidth);
  Append(key, boxHeight);
  // The text is the only part of varying length, so putting it last needs no separator.
  key.append(text);
  return key;
}

size_t TextPictures::PictureBytes(const Picture& picture) {
  return size_t(picture.image.Width()) * size_t(picture.image.Height()) * 4;
}
