// A 2D texture: straight-alpha RGBA32 pixels on the CPU side and, after Apply, the
// premultiplied copy that the renderer draws. Loaded by path through Resources or made
// by code (the eating canvas), which also reads the screen into one.
//
// A texture loaded from a picture file keeps only the drawing copy: most pictures are only
// ever drawn. The straight pixels are decoded from the file again the first time code reads or
// writes them, so they are exactly the file's. A texture loaded by path knows only its size
// until it is first drawn or read: many pictures are never shown in a run. One not drawn for
// a while may let its drawing copy go too (ReleaseIdle), to be decoded again when next drawn,
// and one whose pixels were only read lets that copy go once it is not read for a while.
//
// A picture a screen will soon draw can be decoded ahead, a few rows at a time (DecodeAhead) or on
// the decoding thread (DecodeAside), and kept decoded while it is wanted (KeepDecoded): its first
// draw then finds it ready.
//
// A picture whose file has not arrived yet (Resources::FilesArriving) is clear until it is
// there: it is looked for at each draw or read, and decoded once it has come.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/graphics/Rect.h"
#include "platform/math/Color.h"
#include "platform/render/Image.h"
#include "platform/render/PictureRows.h"
#include "platform/render/PixelRect.h"
#include "platform/resources/PictureDecodeThread.h"

enum class FilterMode { Point, Bilinear };
enum class WrapMode { Clamp, Repeat };
// The byte order of the raw data: R, G, B, A or A, R, G, B.
enum class TextureFormat { RGBA32, ARGB32 };

class Texture2D {
 public:
  std::string name;  // the file name without folder and extension ("5" for "items/5")
  FilterMode filterMode = FilterMode::Bilinear;
  WrapMode wrapMode = WrapMode::Clamp;

  // NOTE: mipmaps are never built (textures are drawn at about their own size); the flag
  // only records what the maker asked for.
  Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = false);
  // Takes straight-alpha pixels; the drawable copy is made at once.
  Texture2D(Image straight, std::string name);
  // The same for pixels decoded from `file`, which are let go once the drawable copy is made.
  Texture2D(Image straight, std::string name, std::filesystem::path file);
  // A picture of the given size in `file`, decoded when it is first drawn or read.
  Texture2D(std::string name, std::filesystem::path file, int width, int height);
  // A texture that keeps only `drawing`, a premultiplied picture (no channel above its alpha),
  // as after ApplyRawTextureData: its pixels, when read, are taken back from it, and applying
  // those again makes the same drawing copy.
  static std::shared_ptr<Texture2D> FromDrawingCopy(Image drawing, std::string name);
  // A decoding not yet begun on the decoding thread is called off.
  ~Texture2D();

  int width() const { return pictureWidth; }
  int height() const { return pictureHeight; }
  TextureFormat format() const { return textureFormat; }
  bool mipChain() const { return withMipChain; }

  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color color);
  // All pixels as bytes, rows from the bottom up; a wrong count is refused with an error.
  std::vector<Rgba> GetPixels32() const;
  void SetPixels32(std::span<const Rgba> colors);
  // Four bytes per pixel in the format's order, rows from the bottom up (the first row is the
  // bottom one). Loading fewer bytes than the texture holds is refused with an error.
  std::vector<std::uint8_t> GetRawTextureData() const;
  void LoadRawTextureData(std::span<const std::uint8_t> bytes);
  // The same for the pixels inside `rect` alone (x, y: its first column and its first row of
  // the raw data, counted from the bottom; clipped to the texture); the others are kept.
  // `bytes` still holds the whole texture's raw data.
  void LoadRawTextureData(std::span<const std::uint8_t> bytes, PixelRect rect);
  // LoadRawTextureData and Apply in one, keeping only the drawing copy: for a texture whose
  // pixels code keeps elsewhere (the eating canvas). Read afterwards, the pixels are taken
  // back from the drawing copy, exact where a pixel is opaque or clear.
  void ApplyRawTextureData(std::span<const std::uint8_t> bytes);
  // The same for the pixels inside `rect` alone (as above): when the drawing copy showed
  // `bytes` outside it already, it becomes what the whole apply makes, at the cost of `rect`.
  void ApplyRawTextureData(std::span<const std::uint8_t> bytes, PixelRect rect);
  // The other way round: hands over the pixels as 32-bit words whose bytes are those of
  // GetRawTextureData, keeping only the drawing copy, for code that keeps them from now on.
  ZeroedVector<std::uint32_t> TakeRawTextureData();
  // True when the drawing copy is the whole Apply of the straight pixels as they are: applying
  // those pixels again would make the same copy.
  bool DrawableShowsPixels() const { return drawableShowsPixels && (!pixels.Empty() || pixelsElsewhere); }
  // Copies the rectangle `source` of the screen as last drawn (Screen::FrameBuffer) to this
  // texture with its bottom-left corner at pixel (destX, destY). The parts outside the screen
  // or the texture are skipped with a warning. Apply makes the copy visible.
  void ReadPixels(Rect source, int destX, int destY);
  // Makes the pixel changes visible to drawing.
  void Apply();
  // The same for the pixels inside `rect` alone (as above), the drawing copy kept outside it:
  // when no pixel outside it changed since the last Apply, the same drawing copy as Apply's.
  void Apply(PixelRect rect);

  const Image& Straight() const { return Pixels(); }
  Image& Straight() { return WritablePixels(); }
  const Image& Drawable() const;
  // Lets the straight pixels go now when the file gives them back (code only read them), as
  // a reader that took what it needed from a large picture does.
  void ReleaseReadPixels();
  // Lets the copies of an unchanged picture file go that were last used `idleFrames` or more
  // frames before frame `now` (Time::frameCount()): the straight pixels when last read then,
  // and the drawing copy when last drawn then, or `leftFrames` before for a picture left behind
  // (one that was kept decoded and no longer is); true when one went.
  bool ReleaseIdle(long now, long idleFrames, long leftFrames);
  // Decodes up to `rows` more rows of the drawing copy; true once it is whole (at once for a
  // texture that is not waiting for its file). A file that is not there (yet) is left for the
  // first draw to report: true, nothing decoded.
  bool DecodeAhead(int rows);
  // The same on the decoding thread (PictureDecodeThread): the first call queues the picture, and
  // the one that finds it decoded takes the drawing copy over; true once it is whole.
  bool DecodeAside();
  // True when drawing it decodes nothing.
  bool IsDecoded() const { return !drawable.Empty() || pictureWidth == 0 || sourceFile.empty(); }
  // True while its decoding ahead has begun and not ended.
  bool IsDecoding() const { return rowDecoder != nullptr || decodeJob != nullptr; }
  // While kept, the drawing copy is not let go however long it is not drawn. A picture no longer
  // kept is left behind: its screen is gone, so its drawing copy goes soon after it stops being drawn.
  void KeepDecoded(bool keep);
  // True while a picture left behind still holds its drawing copy or part of it.
  bool IsLeftBehind() const { return leftBehind && (!drawable.Empty() || IsDecoding()); }

 private:
  // The straight pixels, decoded again from the source file when they were let go.
  Image& Pixels() const;
  // The same, to be changed: from then on only this texture holds them.
  Image& WritablePixels();
  bool DecodeDrawable(int rows) const;
  // The drawing copy decoded whole from the file by stb_image, or clear when it is broken.
  void DecodeWhole() const;
  // Takes the decoding thread's drawing copy over, waiting for it if need be.
  void TakeDecoded() const;
  // Lets the drawing copy, and any decoding of it, go.
  void LetDrawableGo();
  // False, with an error naming `caller`, when `bytes` holds less than the whole texture.
  bool RawDataFits(std::span<const std::uint8_t> bytes, const char* caller) const;
  // The raw data of TakeRawTextureData, from the straight pixels or from the drawing copy.
  ZeroedVector<std::uint32_t> RawFromPixels();
  ZeroedVector<std::uint32_t> RawFromDrawable() const;
  // True when the drawing copy is a premultiplied picture of this texture's size.
  bool DrawableInPlace() const;
  // True while the picture's file is still to arrive.
  bool FileAwaited() const;
  // Lets the clear copies made while the file was awaited go once it is there.
  void ForgetAwaitedCopies() const;

  mutable Image pixels;    // straight alpha, rows top to bottom; empty while only the file holds them
  mutable Image drawable;  // premultiplied copy, refreshed by Apply; empty until a file's is first drawn
  mutable std::unique_ptr<PictureRows> rowDecoder;              // the file's rows still to decode into `decodedRows`
  mutable Image decodedRows;                                    // the drawing copy while it is decoded, premultiplied
  mutable std::shared_ptr<PictureDecodeThread::Job> decodeJob;  // its decoding on the thread
  bool keepDecoded = false;
  bool leftBehind = false;  // kept decoded until its screen went; cleared when kept again or let go
  int pictureWidth = 0;
  int pictureHeight = 0;
  mutable long lastDrawn = 0;         // Time::frameCount() at the last Drawable()
  mutable long lastRead = 0;          // Time::frameCount() at the last read of the straight pixels
  bool pixelsChanged = false;         // written by code: the file no longer gives them back
  bool pixelsElsewhere = false;       // ApplyRawTextureData let them go: the drawing copy gives them back
  bool drawableShowsPixels = false;   // the last whole Apply made the drawing copy, and nothing was written since
  mutable bool awaitingFile = false;  // the copies are clear stand-ins for a file still to arrive
  std::filesystem::path sourceFile;
  TextureFormat textureFormat = TextureFormat::RGBA32;
  bool withMipChain = false;
};
