// Pixel access, raw data in both byte orders, screen reads and the premultiplied drawing copy.
#include "platform/resources/Texture2D.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>

#include "platform/Log.h"
#include "platform/graphics/Screen.h"
#include "platform/render/SpanBlend.h"
#include "platform/resources/Resources.h"
#include "platform/time/Time.h"

namespace {
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
Color ToColor(Rgba c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f}; }
Rgba ToRgba(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

// Raw data pixel (x, y) of a texture `width` pixels wide, rows from the bottom.
const std::uint8_t* RawPixel(std::span<const std::uint8_t> bytes, int width, int x, int y) {
  return bytes.data() + (static_cast<std::size_t>(y) * width + x) * 4;
}

// `count` pixels of raw data in `format` as packed straight pixels.
void RawToPixels(const std::uint8_t* raw, std::uint32_t* into, int count, TextureFormat format) {
  // Packed pixels hold R, G, B, A in memory order already: the canvas uploads whole frames.
  if (format == TextureFormat::RGBA32) {
    std::memcpy(into, raw, static_cast<std::size_t>(count) * 4);
    return;
  }
  for (int x = 0; x < count; ++x, raw += 4) into[x] = Rgba{raw[1], raw[2], raw[3], raw[0]}.Pack();
}

// The same, premultiplied for drawing.
void RawToDrawing(const std::uint8_t* raw, std::uint32_t* into, int count, TextureFormat format) {
  RawToPixels(raw, into, count, format);
  PremultiplySpan(into, static_cast<std::size_t>(count));
}

std::string SizeText(int width, int height) { return std::to_string(width) + " x " + std::to_string(height); }

// `count` pixels from screen row `screenY` (counted from the bottom), straight alpha.
std::vector<std::uint32_t> ScreenRow(const Image& frame, int screenY, int x, int count) {
  const std::uint32_t* row = frame.Row(frame.Height() - 1 - screenY) + x;
  std::vector<std::uint32_t> straight(row, row + count);
  if (frame.IsPremultiplied()) UnpremultiplySpan(straight.data(), straight.size());
  return straight;
}
}  // namespace

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain)
    : pixels(width, height), drawable(width, height), textureFormat(format), withMipChain(mipChain) {
  drawable.SetPremultiplied(true);
  pictureWidth = drawable.Width();
  pictureHeight = drawable.Height();
}

Texture2D::Texture2D(Image straight, std::string textureName)
    : name(std::move(textureName)), pixels(std::move(straight)) {
  pictureWidth = pixels.Width();
  pictureHeight = pixels.Height();
  Apply();
}

Texture2D::Texture2D(std::string textureName, std::filesystem::path file, int width, int height)
    : name(std::move(textureName)), pictureWidth(width), pictureHeight(height), sourceFile(std::move(file)) {}

Texture2D::~Texture2D() {
  if (decodeJob) decodeJob->Cancel();
}

std::shared_ptr<Texture2D> Texture2D::FromDrawingCopy(Image drawing, std::string textureName) {
  auto texture =
      std::make_shared<Texture2D>(std::move(textureName), std::filesystem::path(), drawing.Width(), drawing.Height());
  if (drawing.Coverage().empty()) drawing.MarkPremultiplied();
  texture->drawable = std::move(drawing);
  texture->pixelsChanged = texture->pixelsElsewhere = texture->drawableShowsPixels = true;
  return texture;
}

const Image& Texture2D::Drawable() const {
  lastDrawn = Time::frameCount();
  DecodeDrawable(pictureHeight);
  return drawable;
}

bool Texture2D::DecodeAside() {
  if (decodeJob) return decodeJob->Finished() && DecodeDrawable(pictureHeight);
  std::error_code ignored;
  if (IsDecoded() || rowDecoder || !std::filesystem::exists(sourceFile, ignored)) return DecodeAhead(pictureHeight);
  decodeJob = PictureDecodeThread::Decode(sourceFile, pictureWidth, pictureHeight);
  return false;
}

bool Texture2D::DecodeAhead(int rows) {
  std::error_code ignored;
  if (!IsDecoded() && !IsDecoding() && !std::filesystem::exists(sourceFile, ignored)) return true;
  return DecodeDrawable(rows);
}

bool Texture2D::FileAwaited() const {
  std::error_code ignored;
  return !sourceFile.empty() && Resources::FilesArriving() && !std::filesystem::exists(sourceFile, ignored);
}

void Texture2D::ForgetAwaitedCopies() const {
  if (!awaitingFile || FileAwaited()) return;
  awaitingFile = false;
  if (pixelsChanged) return;
  pixels = Image();
  drawable = Image();
}

// NOTE: a picture still to arrive counts as decoded (clear): decoding ahead does not wait on
// it, and its first draw after it came decodes it.
bool Texture2D::DecodeDrawable(int rows) const {
  ForgetAwaitedCopies();
  if (!drawable.Empty() || pictureWidth == 0 || sourceFile.empty()) return true;
  if (FileAwaited()) {
    awaitingFile = true;
    drawable = Image(pictureWidth, pictureHeight);
    drawable.MarkPremultiplied();
    return true;
  }
  if (decodeJob) {
    TakeDecoded();
    return true;
  }
  std::string error;  // a picture the rows cannot give is decoded whole, which says what is wrong
  if (!rowDecoder) {
    rowDecoder = PictureRows::Open(sourceFile.string(), error);
    if (!rowDecoder || rowDecoder->Width() != pictureWidth || rowDecoder->Height() != pictureHeight) {
      rowDecoder.reset();
      DecodeWhole();
      return true;
    }
    decodedRows = Image(pictureWidth, pictureHeight);
  }
  if (!rowDecoder->DecodePremultipliedRows(decodedRows, rows, error)) {
    rowDecoder.reset();
    decodedRows = Image();
    DecodeWhole();
    return true;
  }
  if (!rowDecoder->Done()) return false;
  rowDecoder.reset();
  decodedRows.MarkPremultiplied();
  drawable = std::move(decodedRows);
  decodedRows = Image();
  return true;
}

void Texture2D::TakeDecoded() const {
  drawable = decodeJob->Take();
  decodeJob.reset();
  if (drawable.Empty()) DecodeWhole();  // the rows could not be decoded: this says why
}

void Texture2D::DecodeWhole() const {
  std::string error;
  Image decoded = Image::LoadFile(sourceFile.string(), error);
  if (decoded.Width() != pictureWidth || decoded.Height() != pictureHeight) {
    // Broken or changed since it was found: the picture stays clear, and says so once.
    Log::Warning("texture '" + name + "': " + (error.empty() ? sourceFile.string() + " changed size" : error) +
                 "; it is drawn clear");
    decoded = Image(pictureWidth, pictureHeight);
  }
  // In place: a background is a few MiB, and a second copy would raise the run's peak.
  decoded.Premultiply();
  drawable = std::move(decoded);
}

Texture2D::Texture2D(Image straight, std::string textureName, std::filesystem::path file)
    : Texture2D(std::move(straight), std::move(textureName)) {
  sourceFile = std::move(file);
  pixels = Image();
}

void Texture2D::KeepDecoded(bool keep) {
  if (keep) leftBehind = false;
  else if (keepDecoded) leftBehind = true;
  keepDecoded = keep;
}

bool Texture2D::ReleaseIdle(long now, long idleFrames, long leftFrames) {
  // Only copies the file can give back exactly: not changed pixels, nor a copy Applied from them.
  if (sourceFile.empty() || pixelsChanged) return false;
  bool released = false;
  if (!pixels.Empty() && now - lastRead >= idleFrames) {
    PictureDecodeThread::LetGo(std::exchange(pixels, Image()));
    released = true;
  }
  if (pixels.Empty() && !keepDecoded && (!drawable.Empty() || IsDecoding()) &&
      now - lastDrawn >= (leftBehind ? leftFrames : idleFrames)) {
    LetDrawableGo();
    leftBehind = false;
    released = true;
  }
  return released;
}

void Texture2D::LetDrawableGo() {
  PictureDecodeThread::LetGo(std::exchange(drawable, Image()));
  rowDecoder.reset();
  PictureDecodeThread::LetGo(std::exchange(decodedRows, Image()));
  if (decodeJob) decodeJob->Cancel();
  decodeJob.reset();
}

void Texture2D::ReleaseReadPixels() {
  if (!sourceFile.empty() && !pixelsChanged) PictureDecodeThread::LetGo(std::exchange(pixels, Image()));
}

Image& Texture2D::WritablePixels() {
  pixelsChanged = true;
  drawableShowsPixels = false;
  return Pixels();
}

Image& Texture2D::Pixels() const {
  lastRead = Time::frameCount();
  ForgetAwaitedCopies();
  if (!pixels.Empty() || pictureWidth == 0) return pixels;
  if (pixelsElsewhere) {
    pixels.AssignPremultiplied(drawable);
    pixels.Unpremultiply();
    return pixels;
  }
  if (sourceFile.empty()) return pixels;
  if (FileAwaited()) {
    awaitingFile = true;
    pixels = Image(pictureWidth, pictureHeight);
    return pixels;
  }
  std::string error;
  pixels = Image::LoadFile(sourceFile.string(), error);
  if (pixels.Width() != pictureWidth || pixels.Height() != pictureHeight) {
    // The file changed or went away: the drawing copy is all that is left of the picture.
    Log::Warning("texture '" + name + "': " + (error.empty() ? sourceFile.string() + " changed size" : error) +
                 "; its pixels are taken from the drawn copy");
    pixels.AssignPremultiplied(Drawable());
    pixels.Unpremultiply();
  }
  return pixels;
}

Color Texture2D::GetPixel(int x, int y) const {
  if (pictureWidth == 0) return Color::Clear();
  // Rows count from the bottom, as texture coordinates do; clamp outside the picture.
  x = std::clamp(x, 0, width() - 1);
  y = std::clamp(y, 0, height() - 1);
  return ToColor(Pixels().At(x, height() - 1 - y));
}

void Texture2D::SetPixel(int x, int y, Color color) {
  if (x < 0 || y < 0 || x >= width() || y >= height()) return;
  WritablePixels().Set(x, height() - 1 - y, ToRgba(color));
}

// The pixels are looked up once: while pictures arrive, each look asks whether the file came.
std::vector<Rgba> Texture2D::GetPixels32() const {
  const Image& straight = Pixels();
  std::vector<Rgba> colors;
  colors.reserve(static_cast<std::size_t>(width()) * height());
  for (int y = height() - 1; y >= 0; --y)
    for (int x = 0; x < width(); ++x) colors.push_back(straight.At(x, y));
  return colors;
}

void Texture2D::SetPixels32(std::span<const Rgba> colors) {
  const std::size_t needed = static_cast<std::size_t>(width()) * height();
  if (colors.size() != needed) {
    Log::Error("SetPixels32: " + std::to_string(colors.size()) + " colours given, texture '" + name + "' (" +
               SizeText(width(), height()) + ") has " + std::to_string(needed) + " pixels; nothing changed");
    return;
  }
  Image& into = WritablePixels();
  std::size_t i = 0;
  for (int y = height() - 1; y >= 0; --y)
    for (int x = 0; x < width(); ++x) into.Set(x, y, colors[i++]);
}

std::vector<std::uint8_t> Texture2D::GetRawTextureData() const {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(static_cast<std::size_t>(width()) * height() * 4);
  for (const Rgba c : GetPixels32()) {
    if (textureFormat == TextureFormat::ARGB32) bytes.insert(bytes.end(), {c.a, c.r, c.g, c.b});
    else bytes.insert(bytes.end(), {c.r, c.g, c.b, c.a});
  }
  return bytes;
}

bool Texture2D::RawDataFits(std::span<const std::uint8_t> bytes, const char* caller) const {
  const std::size_t needed = static_cast<std::size_t>(width()) * height() * 4;
  if (bytes.size() >= needed) return true;
  Log::Error(std::string(caller) + ": " + std::to_string(bytes.size()) + " bytes given, texture '" + name + "' (" +
             SizeText(width(), height()) + ") needs " + std::to_string(needed) + "; nothing loaded");
  return false;
}

bool Texture2D::DrawableInPlace() const {
  return drawable.Width() == width() && drawable.Height() == height() && drawable.IsPremultiplied();
}

void Texture2D::LoadRawTextureData(std::span<const std::uint8_t> bytes) {
  LoadRawTextureData(bytes, {0, 0, width(), height()});
}

void Texture2D::LoadRawTextureData(std::span<const std::uint8_t> bytes, PixelRect rect) {
  if (!RawDataFits(bytes, "LoadRawTextureData")) return;
  Image& into = WritablePixels();
  const PixelRect r = rect.Intersect({0, 0, width(), height()});
  for (int y = r.y; y < r.Bottom(); ++y)
    RawToPixels(RawPixel(bytes, width(), r.x, y), into.Row(height() - 1 - y) + r.x, r.width, textureFormat);
}

void Texture2D::ApplyRawTextureData(std::span<const std::uint8_t> bytes) {
  if (!RawDataFits(bytes, "ApplyRawTextureData")) return;
  pixelsChanged = true;
  pixelsElsewhere = true;
  drawableShowsPixels = false;
  pixels = Image();
  if (drawable.Width() != width() || drawable.Height() != height()) drawable = Image(width(), height());
  for (int y = 0; y < height(); ++y)
    RawToDrawing(RawPixel(bytes, width(), 0, height() - 1 - y), drawable.Row(y), width(), textureFormat);
  drawable.MarkPremultiplied();
}

// Only a drawing copy that holds every pixel outside the rectangle already is written in
// place; the first apply, or one after the straight pixels were kept, is the whole one.
void Texture2D::ApplyRawTextureData(std::span<const std::uint8_t> bytes, PixelRect rect) {
  if (!RawDataFits(bytes, "ApplyRawTextureData")) return;
  if (!pixelsElsewhere || !DrawableInPlace()) return ApplyRawTextureData(bytes);
  pixels = Image();  // a copy read back from the drawing copy would now be stale
  drawableShowsPixels = false;
  const PixelRect r = rect.Intersect({0, 0, width(), height()});
  if (r.Empty()) return;
  drawable.RewriteRows(height() - r.Bottom(), height() - r.y, [&](std::uint32_t* row, int y) {
    RawToDrawing(RawPixel(bytes, width(), r.x, height() - 1 - y), row + r.x, r.width, textureFormat);
  });
}

ZeroedVector<std::uint32_t> Texture2D::TakeRawTextureData() {
  ZeroedVector<std::uint32_t> words = pixels.Empty() && pixelsElsewhere ? RawFromDrawable() : RawFromPixels();
  pixelsChanged = true;
  drawableShowsPixels = false;
  if (textureFormat == TextureFormat::ARGB32)
    for (std::uint32_t& word : words) {
      const Rgba c = Rgba::Unpack(word);
      std::memcpy(&word, std::array<std::uint8_t, 4>{c.a, c.r, c.g, c.b}.data(), 4);
    }
  pixelsElsewhere = true;
  return words;
}

ZeroedVector<std::uint32_t> Texture2D::RawFromPixels() {
  Image& straight = WritablePixels();
  for (int top = 0, bottom = height() - 1; top < bottom; ++top, --bottom)
    std::swap_ranges(straight.Row(top), straight.Row(top) + width(), straight.Row(bottom));
  return straight.TakePixels();
}

// Each row of the drawing copy straightened into its place from the bottom: one pass, no
// straight picture on the way. Where the row's coverage is known, its clear ends are left as
// the zeros they are (never touched) and its opaque middle is copied, being straight already.
ZeroedVector<std::uint32_t> Texture2D::RawFromDrawable() const {
  const std::size_t rowPixels = static_cast<std::size_t>(width());
  ZeroedVector<std::uint32_t> words(rowPixels * static_cast<std::size_t>(height()));
  const std::span<const AlphaRuns> coverage = drawable.Coverage();
  for (int y = 0; y < height(); ++y) {
    const AlphaRuns runs = coverage.empty() ? AlphaRuns{0, width(), 0, 0} : coverage[static_cast<std::size_t>(y)];
    const std::uint32_t* row = std::as_const(drawable).Row(y);
    std::uint32_t* into = words.data() + static_cast<std::size_t>(height() - 1 - y) * rowPixels;
    const int opaqueFirst = std::max(runs.first, std::min(runs.opaqueFirst, runs.last));
    const int opaqueLast = std::max(opaqueFirst, std::min(runs.opaqueLast, runs.last));
    std::copy(row + runs.first, row + runs.last, into + runs.first);
    UnpremultiplySpan(into + runs.first, static_cast<std::size_t>(opaqueFirst - runs.first));
    UnpremultiplySpan(into + opaqueLast, static_cast<std::size_t>(runs.last - opaqueLast));
  }
  return words;
}

void Texture2D::ReadPixels(Rect source, int destX, int destY) {
  const Image& frame = Screen::FrameBuffer();
  const int x0 = static_cast<int>(source.x), y0 = static_cast<int>(source.y);
  const int w = static_cast<int>(source.width), h = static_cast<int>(source.height);
  // Screen columns and rows that lie inside both the screen and this texture.
  const int left = std::max({x0, 0, x0 - destX}), bottom = std::max({y0, 0, y0 - destY});
  const int right = std::min({x0 + w, frame.Width(), x0 - destX + width()});
  const int top = std::min({y0 + h, frame.Height(), y0 - destY + height()});
  if (left != x0 || bottom != y0 || right != x0 + w || top != y0 + h)
    Log::Warning("ReadPixels: rectangle (" + std::to_string(x0) + ", " + std::to_string(y0) + ", " + SizeText(w, h) +
                 ") at (" + std::to_string(destX) + ", " + std::to_string(destY) + ") reaches outside the " +
                 SizeText(frame.Width(), frame.Height()) + " screen or the " + SizeText(width(), height()) +
                 " texture; only the part inside is read");
  if (left >= right) return;
  Image& into = WritablePixels();
  for (int y = bottom; y < top; ++y) {
    const std::vector<std::uint32_t> row = ScreenRow(frame, y, left, right - left);
    const int textureRow = height() - 1 - (y - y0 + destY);
    std::copy(row.begin(), row.end(), into.Row(textureRow) + (left - x0 + destX));
  }
}

void Texture2D::Apply() {
  // Only the file or the drawing copy holds the pixels: nothing changed.
  if (pixels.Empty() && (!sourceFile.empty() || pixelsElsewhere)) return;
  drawable.AssignPremultiplied(pixels);
  drawableShowsPixels = true;
}

void Texture2D::Apply(PixelRect rect) {
  if (pixels.Empty() && (!sourceFile.empty() || pixelsElsewhere)) return;
  if (pixels.IsPremultiplied() || pixels.Width() != width() || pixels.Height() != height() || !DrawableInPlace())
    return Apply();
  const PixelRect r = rect.Intersect({0, 0, width(), height()});
  if (r.Empty()) return;
  drawable.RewriteRows(height() - r.Bottom(), height() - r.y, [&](std::uint32_t* row, int y) {
    PremultiplySpan(row + r.x, std::as_const(pixels).Row(y) + r.x, static_cast<std::size_t>(r.width));
  });
}
