// TextPictures: the pictures of scaling text, each made once and kept while it is drawn. A label
// whose scale tweens would otherwise be laid out, rasterised and outlined again at every frame's
// size; instead it is drawn from a picture at the next size up on a ladder of sizes 2^(1/4) apart,
// scaled down by the renderer (never by more than that step). A picture not drawn for
// `MaxIdleFrames` frames is dropped, so a tween keeps only the steps it is passing through.
#pragma once

#include "platform/render/Image.h"
#include "platform/render/TextRenderer.h"

#include <cstddef>
#include <string>
#include <unordered_map>

class Font;

class TextPictures {
 public:
  static constexpr long MaxIdleFrames = 2;

  struct Picture {
    Image image;
    // The picture's top-left corner in the text box, in picture pixels.
    int left = 0, top = 0;
  };

  // The ladder's step at or above `pixelSize`.
  static int StepAtOrAbove(float pixelSize);

  // Starts a frame: pictures idle for more than MaxIdleFrames frames are dropped.
  void BeginFrame();
  // The picture of the text at `pixelSize`, made by `make` when it is not kept.
  template <typename Make>
  const Picture& Get(const Font& font, std::string_view text, const TextStyle& style, float boxWidth, float boxHeight,
                     int pixelSize, Make make) {
    auto [at, made] = entries.try_emplace(KeyOf(font, text, style, boxWidth, boxHeight, pixelSize));
    if (made) {
      at->second.picture = make();
      bytes += PictureBytes(at->second.picture);
    }
    at->second.lastDrawn = frame;
    return at->second.picture;
  }

  // A clear width x height picture to paint into: the buffer of a picture not drawn in this
  // frame that holds that many pixels or up to twice as many (a shrinking label's last, larger
  // step), taken from the kept ones (the smallest such), else a new one. Each step of the ready
  // count's shrink then skips a new buffer's page faults.
  Image Spare(int width, int height);

  size_t Bytes() const { return bytes; }
  size_t Count() const { return entries.size(); }

 private:
  struct Entry {
    Picture picture;
    long lastDrawn = 0;
  };
  static std::string KeyOf(const Font& font, std::string_view text, const TextStyle& style, float boxWidth,
                           float boxHeight, int pixelSize);
  static size_t PictureBytes(const Picture& picture);

  std::unordered_map<std::string, Entry> entries;
  size_t bytes = 0;
  long frame = 0;
};
