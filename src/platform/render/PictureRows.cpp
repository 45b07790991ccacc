// The installed row decoder, and the one used without: the picture decoded whole with
// stb_image (Image::LoadFile) when it is opened, its rows handed over as they are asked for.
#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/render/PictureRows.h"

#include "platform/render/SpanBlend.h"

namespace {

class WholePictureRows final : public PictureRows {
 public:
  // The size is read from `picture` because `decoded` has already been moved from.
  explicit WholePictureRows(Image decoded) : picture(std::move(decoded)) {
    width = picture.Width();
    height = picture.Height();
  }

  bool DecodeRows(Image& into, int rows, std::string& error) override {
    if (into.Width() != width || into.Height() != height) {
      error = "the picture to decode into is not " + std::to_string(width) + " x " + std::to_string(height);
      return false;
    }
    // `rows` is limited to what remains before it is added, so a huge request cannot overflow:
    // with 90 of 100 rows done, the end is 100. Zero or fewer copies nothing.
    for (const int end = rowsDone + std::min(rows, height - rowsDone); rowsDone < end; ++rowsDone)
      std::memcpy(into.Row(rowsDone), std::as_const(picture).Row(rowsDone), std::size_t(width) * 4);
    // The decoded copy is released once the last row is handed over. Later calls find no rows
    // remaining and never read it.
    if (Done()) picture = Image();
    return true;
  }

 private:
  Image picture;
};

PictureRows::Opener& Installed() {
  static PictureRows::Opener opener = nullptr;
  return opener;
}

}  // namespace

void PictureRows::Install(Opener opener) { Installed() = opener; }

bool PictureRows::DecodePremultipliedRows(Image& into, int rows, std::string& error) {
  // DecodeRows advances rowsDone, so the start is kept to convert just the new rows; earlier ones
  // would be multiplied twice. The premultiplied flag of `into` is not set here.
  const int first = rowsDone;
  if (!DecodeRows(into, rows, error)) return false;
  for (int y = first; y < rowsDone; ++y) PremultiplySpan(into.Row(y), std::size_t(width));
  return true;
}

std::unique_ptr<PictureRows> PictureRows::Open(const std::string& path, std::string& error) {
  if (Installed()) return Installed()(path, error);
  Image decoded = Image::LoadFile(path, error);
  // An empty image means the load failed, and LoadFile has already set `error`.
  if (decoded.Empty()) return nullptr;
  return std::make_unique<WholePictureRows>(std::move(decoded));
}
