// Opening FFmpeg's libraries by the names of the versions the program was built against.
#include "platform/backend/ffmpeg/FfmpegLibraries.h"

#include "platform/backend/desktop/RuntimeLibrary.h"

namespace {

// Each library by its versioned name.
std::string File(const std::string& name, int major) { return name + ".so." + std::to_string(major); }

// Opens the four libraries first and then fills the function table. A library that fails to open
// gives a null handle, which Take turns into null pointers without a further error, so the message
// kept is that of the first failed open.
LoadedLibrary<FfmpegLibraries> LoadAll() {
  LoadedLibrary<FfmpegLibraries> loaded;
  // Holds a reference to loaded.error, so each failure below lands in the object that is returned.
  RuntimeLibrary ffmpeg("FFmpeg", loaded.error);
  FfmpegLibraries& f = loaded.functions;
  // The major version comes from the headers compiled in: a major of 58 asks for libavutil.so.58.
  void* util = ffmpeg.Open(File("libavutil", LIBAVUTIL_VERSION_MAJOR));
  void* codec = ffmpeg.Open(File("libavcodec", LIBAVCODEC_VERSION_MAJOR));
  void* format = ffmpeg.Open(File("libavformat", LIBAVFORMAT_VERSION_MAJOR));
  void* scale = ffmpeg.Open(File("libswscale", LIBSWSCALE_VERSION_MAJOR));
// One word serves as both symbol string and member name, so the two cannot drift apart; the
// member's type sets the cast.
#define GRILLORY_TAKE(library, name) ffmpeg.Take(library, #name, f.name)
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
  // Initialised once, even with several threads calling. A failure is kept too: later calls report
  // the same error without another try.
  static const LoadedLibrary<FfmpegLibraries> loaded = LoadAll();
  return loaded.Get(error);
}
