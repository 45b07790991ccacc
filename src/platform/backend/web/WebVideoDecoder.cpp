// One video element per decoder, kept on the page under a number.
#include "platform/backend/web/WebVideoDecoder.h"

#include <emscripten.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/FileBytes.h"

namespace {
// clang-format off
EM_JS(int, web_video_open, (const void* bytes, int size, const char* type), {
  const videos = Module.grilloryVideos || (Module.grilloryVideos = {next: 1, kept: new Map()});
  const video = document.createElement('video');
  video.muted = true;
  video.playsInline = true;
  video.preload = 'auto';
  const url = URL.createObjectURL(new Blob([HEAPU8.slice(bytes, bytes + size)], {type: UTF8ToString(type)}));
  video.src = url;
  const id = videos.next++;
  videos.kept.set(id, {video, url, shown: -1, canvas: null});
  return id;
});

// Starts from the beginning on every call. Setting shown to -1, which is no playback time, lets
// the first picture be taken even when its time equals that of the last one taken. play() answers
// with a promise, so a refusal appears later as a console warning and the C++ caller does not
// learn of it.
EM_JS(void, web_video_play, (int id, int loop), {
  const entry = Module.grilloryVideos.kept.get(id);
  entry.video.loop = !!loop;
  entry.video.currentTime = 0;
  entry.shown = -1;
  entry.video.play().catch((error) => console.warn('[warning] video: the browser does not play it: ' + error.message));
});

// Pauses without rewinding, so a picture not yet taken can still be fetched; web_video_play does
// the rewinding.
EM_JS(void, web_video_stop, (int id), { Module.grilloryVideos.kept.get(id).video.pause(); });

// The newest picture when it is new since the last call: its size is written to `size` (two
// ints) and the pixels returned in a buffer the caller frees; null otherwise.
EM_JS(void*, web_video_take, (int id, int* size), {
  const entry = Module.grilloryVideos.kept.get(id);
  const video = entry.video;
  if (video.readyState < 2 || video.videoWidth === 0 || entry.shown === video.currentTime) return 0;
  entry.shown = video.currentTime;
  const width = video.videoWidth, height = video.videoHeight;
  if (!entry.canvas || entry.canvas.width !== width || entry.canvas.height !== height) {
    // The canvas is reused between pictures and made anew when there is none or the video's size
    // changes. willReadFrequently tells the browser that getImageData will be called often.
    entry.canvas = new OffscreenCanvas(width, height);
    entry.context = entry.canvas.getContext('2d', {willReadFrequently: true});
  }
  entry.context.drawImage(video, 0, 0, width, height);
  const pixels = entry.context.getImageData(0, 0, width, height).data;
  const buffer = _malloc(pixels.length);
  HEAPU8.set(pixels, buffer);
  HEAP32[size >> 2] = width;
  HEAP32[(size >> 2) + 1] = height;
  return buffer;
});

// Removing src and calling load() makes the element let go of its media, and revoking the URL lets
// the blob's memory be freed. The entry goes last because the steps before it read from it; its
// number is not handed out again.
EM_JS(void, web_video_close, (int id), {
  const entry = Module.grilloryVideos.kept.get(id);
  entry.video.pause();
  entry.video.removeAttribute('src');
  entry.video.load();
  URL.revokeObjectURL(entry.url);
  Module.grilloryVideos.kept.delete(id);
});
// clang-format on

// The media type of a container browsers play, from its first bytes; empty for anything else.
std::string ContainerType(const std::vector<std::uint8_t>& bytes) {
  // An MP4 opens with a box of four length bytes followed by its type, so the mark sits at offset
  // 4 and eight bytes are needed to see it.
  if (bytes.size() >= 8 && std::memcmp(bytes.data() + 4, "ftyp", 4) == 0) return "video/mp4";
  static constexpr std::uint8_t matroska[] = {0x1A, 0x45, 0xDF, 0xA3};
  // Only the container is recognised here; a codec the browser cannot decode passes and shows up
  // after Play.
  if (bytes.size() >= 4 && std::memcmp(bytes.data(), matroska, 4) == 0) return "video/webm";
  return "";
}

// Owns one entry of the page's video table: the number comes from web_video_open, and the
// destructor closes it.
class WebVideoDecoder final : public VideoDecoder {
 public:
  explicit WebVideoDecoder(int id) : id(id) {}
  ~WebVideoDecoder() override { web_video_close(id); }

  void Play(bool loop) override { web_video_play(id, loop); }
  void Stop() override { web_video_stop(id); }

  // False means either that no picture is ready or that the current one was already taken; frame
  // is then left untouched, so the caller can keep showing what it has.
  bool TakeFrame(VideoFrame& frame) override {
    int size[2] = {0, 0};
    auto* pixels = static_cast<std::uint8_t*>(web_video_take(id, size));
    if (!pixels) return false;
    frame.width = size[0];
    frame.height = size[1];
    // Four bytes a pixel: 640 by 360 gives 921600 bytes. The cast comes first so that the whole
    // product is computed as size_t.
    frame.rgba.assign(pixels, pixels + static_cast<std::size_t>(size[0]) * size[1] * 4);
    std::free(pixels);
    return true;
  }

  const VideoFrame& PosterFrame() const override { return poster; }

 private:
  int id;
  VideoFrame poster;
};
}  // namespace

std::unique_ptr<VideoDecoder> WebVideoDecoderFactory::Open(const std::string& path, std::string& error) {
  // The browser holds the whole video in memory: far more than a short clip's size.
  constexpr std::size_t mostFileBytes = 256u << 20;
  std::string problem;
  const std::optional<std::vector<std::uint8_t>> read = ReadFileBytes(path, mostFileBytes, problem);
  if (!read) return error = "'" + path + "' " + problem, nullptr;
  const std::vector<std::uint8_t>& bytes = *read;
  const std::string type = ContainerType(bytes);
  if (type.empty()) return error = "'" + path + "' is neither an MP4 nor a WebM video", nullptr;
  return std::make_unique<WebVideoDecoder>(web_video_open(bytes.data(), static_cast<int>(bytes.size()), type.c_str()));
}
