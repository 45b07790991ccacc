// Opening FFmpeg's libraries by the names of the versions the program was built against.
#include "platform/backend/ffmpeg/FfmpegLibraries.h"

#include <dlfcn.h>

namespace {

// Loads four FFmpeg libraries at run time and fills a table of function pointers from them. Load
// triggers LoadAll once; Open and Take share one error string, in which the first failure stays.
// The table is handed out only if that string is still empty, so a caller gets all the functions
// or none.
struct Loaded {
  FfmpegLibraries functions{};
  std::string error;
};

// Each library by its versioned name, so a newer, incompatible FFmpeg is never picked up.
void* Open(const std::string& name, int major, std::string& error) {
  const std::string file = name + ".so." + std::to_string(major);
  void* library = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library && error.empty()) error = "cannot load " + file + ": " + dlerror();
  return library;
}

// A missing library leaves the pointer null without a message of its own, since Open has already
// recorded the cause.
template <typename Function>
void Take(void* library, const char* symbol, Function& into, std::string& error) {
  into = library ? reinterpret_cast<Function>(dlsym(library, symbol)) : nullptr;
  if (library && !into && error.empty()) error = std::string("FFmpeg has no ") + symbol;
}

Loaded LoadAll() {
  Loaded loaded;
  std::string& error = loaded.error;
  FfmpegLibraries& f = loaded.functions;
  void* util = Open("libavutil", LIBAVUTIL_VERSION_MAJOR, error);
  void* codec = Open("libavcodec", LIBAVCODEC_VERSION_MAJOR, error);
  void* format = Open("libavformat", LIBAVFORMAT_VERSION_MAJOR, error);
  void* scale = Open("libswscale", LIBSWSCALE_VERSION_MAJOR, error);
// The name serves as both symbol and field, so the two can't drift apart.
#define GRILLORY_TAKE(library, name) Take(library, #name, f.name, error)
  GRILLORY_TAKE(util, av_strerror);
  GRILLORY_TAKE(util, av_frame_alloc);
  GRILLORY_TAKE(util, av_frame_free);
  GRILLORY_TAKE(util, av_frame_unref);
  GRILLORY_TAKE(codec, av_packet_alloc);
  GRILLORY_TAKE(codec, av_packet_free);
  GRILLORY_TAKE(codec, av_packet_unref);
  GRILLORY_TAKE(codec, avcodec_alloc_context3);
  GRILLORY_TAKE(codec, avcodec_free_context);
  GRILLORY_TAKE(codec, avcodec_parameters_to_context);
  GRILLORY_TAKE(codec, avcodec_open2);
  GRILLORY_TAKE(codec, avcodec_send_packet);
  GRILLORY_TAKE(codec, avcodec_receive_frame);
  GRILLORY_TAKE(codec, avcodec_flush_buffers);
  GRILLORY_TAKE(format, avformat_open_input);
  GRILLORY_TAKE(format, avformat_find_stream_info);
  GRILLORY_TAKE(format, avformat_close_input);
  GRILLORY_TAKE(format, av_find_best_stream);
  GRILLORY_TAKE(format, av_read_frame);
  GRILLORY_TAKE(format, av_seek_frame);
  GRILLORY_TAKE(scale, sws_getCachedContext);
  GRILLORY_TAKE(scale, sws_scale);
  GRILLORY_TAKE(scale, sws_freeContext);
#undef GRILLORY_TAKE
  return loaded;
}

}  // namespace

const FfmpegLibraries* FfmpegLibraries::Load(std::string& error) {
  // Initialised on the first call, even with several threads calling. A failure is kept as well:
  // later calls return the same error without trying again.
  static const Loaded loaded = LoadAll();
  if (!loaded.error.empty()) {
    error = loaded.error;
    return nullptr;
  }
  // Points into the static, and the libraries are never closed here, so the table stays usable
  // until the program exits.
  return &loaded.functions;
}
