// PictureRows: a picture file decoded a few rows at a time, so that decoding a large picture
// can be spread over several frames. The rows are straight-alpha RGBA8, the same bytes that
// Image::LoadFile gives. The decoder is a backend (backend/png/ on the desktop) installed at
// start; without one, a picture is decoded whole when it is opened (the web build).
#pragma once

#include <memory>
#include <string>

#include "platform/render/Image.h"

class PictureRows {
 public:
  virtual ~PictureRows() = default;

  using Opener = std::unique_ptr<PictureRows> (*)(const std::string& path, std::string& error);
  // The decoder that Open uses; null: decode whole.
  static void Install(Opener opener);

  // Reads the file and its header; null with `error` naming the file and the reason when it
  // cannot be read, is no picture the decoder knows, or has more than Image::kMaxPixels.
  static std::unique_ptr<PictureRows> Open(const std::string& path, std::string& error);

  int Width() const { return width; }
  int Height() const { return height; }
  // Rows decoded so far into the picture.
  int RowsDone() const { return rowsDone; }
  bool Done() const { return rowsDone == height; }

  // Decodes up to `rows` more rows into `into` (Width() x Height(), rows top to bottom); false
  // with `error` set when the file's body is broken, after which nothing more is decoded.
  virtual bool DecodeRows(Image& into, int rows, std::string& error) = 0;
  // The same, the rows decoded premultiplied for drawing.
  bool DecodePremultipliedRows(Image& into, int rows, std::string& error);

 protected:
  int width = 0;
  int height = 0;
  int rowsDone = 0;
};
