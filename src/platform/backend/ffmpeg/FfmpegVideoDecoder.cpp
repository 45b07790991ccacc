// One open video file: the poster frame decoded at opening, then a thread that decodes
// from the start at the file's pace by the play clock and leaves the newest due frame in a one-frame slot.
#include "platform/backend/ffmpeg/FfmpegVideoDecoder.h"

#include <atomic>
#include <cstring>
#include <limits>
#include <mutex>
#include <thread>

#include "platform/backend/ffmpeg/FfmpegLibraries.h"

namespace {

class FfmpegVideoDecoder : public VideoDecoder {
 public:
  FfmpegVideoDecoder(const FfmpegLibraries& libraries, VideoClock& clock) : av(libraries), clock(clock) {}

  ~FfmpegVideoDecoder() override {
    Stop();
    av.sws_freeContext(scaler);
    av.av_frame_free(&decoded);
    av.av_packet_free(&packet);
    av.avcodec_free_context(&codec);
    av.avformat_close_input(&format);
  }

  bool Open(const std::string& path, std::string& error) {
    int code = av.avformat_open_input(&format, path.c_str(), nullptr, nullptr);
    if (code < 0) return Fail(error, "cannot open: " + AvError(code));
    if ((code = av.avformat_find_stream_info(format, nullptr)) < 0)
      return Fail(error, "no stream information: " + AvError(code));
    const AVCodec* decoderCodec = nullptr;
    stream = av.av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoderCodec, 0);
    if (stream < 0 || !decoderCodec) return Fail(error, "no video stream");
    codec = av.avcodec_alloc_context3(decoderCodec);
    if (!codec || av.avcodec_parameters_to_context(codec, format->streams[stream]->codecpar) < 0)
      return Fail(error, "no decoder for its video stream");
    if ((code = av.avcodec_open2(codec, decoderCodec, nullptr)) < 0)
      return Fail(error, "cannot decode: " + AvError(code));
    if (codec->width <= 0 || codec->height <= 0 || codec->width > 4096 || codec->height > 4096)
      return Fail(error, "a picture size out of range");
    timeBase = av_q2d(format->streams[stream]->time_base);
    packet = av.av_packet_alloc();
    decoded = av.av_frame_alloc();
    double seconds = 0;
    if (!DecodeNext(poster, seconds)) return Fail(error, "no picture could be decoded");
    return true;
  }

  void Play(bool loop) override {
    Stop();
    stopping = false;
    worker = std::thread([this, loop] { Run(loop); });
  }

  void Stop() override {
    stopping = true;
    if (worker.joinable()) worker.join();
  }

  bool TakeFrame(VideoFrame& frame) override {
    std::lock_guard lock(slotMutex);
    if (!slotFilled) return false;
    std::swap(frame, slot);
    slotFilled = false;
    return true;
  }

  const VideoFrame& PosterFrame() const override { return poster; }

 private:
  std::string AvError(int code) const {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av.av_strerror(code, text, sizeof text);
    return text;
  }

  static bool Fail(std::string& error, const std::string& text) {
    error = text;
    return false;
  }

  // The next picture of the video stream and its time in seconds; false at the end or on an error.
  bool DecodeNext(VideoFrame& frame, double& seconds) {
    while (true) {
      const int received = av.avcodec_receive_frame(codec, decoded);
      if (received == 0) return Convert(frame, seconds);
      if (received == AVERROR_EOF) return false;
      if (received != AVERROR(EAGAIN)) return false;
      const int read = av.av_read_frame(format, packet);
      if (read < 0) {
        av.avcodec_send_packet(codec, nullptr);  // drain what the decoder still holds
        continue;
      }
      if (packet->stream_index == stream) av.avcodec_send_packet(codec, packet);
      av.av_packet_unref(packet);
    }
  }

  bool Convert(VideoFrame& frame, double& seconds) {
    const std::int64_t stamp = decoded->best_effort_timestamp;
    seconds = stamp == AV_NOPTS_VALUE ? 0 : stamp * timeBase;
    frame.width = decoded->width;
    frame.height = decoded->height;
    frame.rgba.resize(static_cast<std::size_t>(frame.width) * frame.height * 4);
    scaler =
        av.sws_getCachedContext(scaler, decoded->width, decoded->height, static_cast<AVPixelFormat>(decoded->format),
                                frame.width, frame.height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!scaler) return false;
    // The scaler's vector code writes whole aligned blocks: it gets padded rows of its own.
    const int stride = FFALIGN(frame.width * 4, 64);
    converted.resize(static_cast<std::size_t>(stride) * (frame.height + 1));
    std::uint8_t* planes[4] = {converted.data()};
    int strides[4] = {stride};
    av.sws_scale(scaler, decoded->data, decoded->linesize, 0, decoded->height, planes, strides);
    av.av_frame_unref(decoded);
    const std::size_t row = static_cast<std::size_t>(frame.width) * 4;
    for (int y = 0; y < frame.height; ++y)
      std::memcpy(frame.rgba.data() + y * row, converted.data() + static_cast<std::size_t>(y) * stride, row);
    return true;
  }

  void Rewind() {
    av.av_seek_frame(format, stream, 0, AVSEEK_FLAG_BACKWARD);
    av.avcodec_flush_buffers(codec);
  }

  // The decoding thread: the frames in order, each handed over when the play clock reaches it.
  // The end holds the thread until Stop, waiting on the clock for nothing more.
  void Run(bool loop) {
    HandOver(loop);
    clock.WaitUntil(std::numeric_limits<double>::infinity(), stopping);
  }

  void HandOver(bool loop) {
    Rewind();
    double start = clock.Now();
    VideoFrame frame;
    // The turn's first and last frame times, and the step between frames (a video of one frame
    // has none: it shows for a twenty-fifth of a second a turn).
    double seconds = 0, first = -1, last = 0, period = 1.0 / 25;
    while (!stopping) {
      if (!DecodeNext(frame, seconds)) {
        if (!loop) return;
        Rewind();
        // The next turn begins a frame after the last one was due, so the last frame keeps its
        // time on screen and a short video is never decoded round and round without a pause.
        start = first < 0 ? clock.Now() : start + (last - first + period);
        first = -1;
        if (!DecodeNext(frame, seconds)) return;
      }
      if (first < 0) first = seconds;
      else if (seconds > last) period = seconds - last;
      last = seconds;
      clock.WaitUntil(start + (seconds - first), stopping);
      std::lock_guard lock(slotMutex);
      std::swap(slot, frame);
      slotFilled = true;
    }
  }

  const FfmpegLibraries& av;
  VideoClock& clock;
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  AVPacket* packet = nullptr;
  AVFrame* decoded = nullptr;
  SwsContext* scaler = nullptr;
  std::vector<std::uint8_t> converted;
  int stream = -1;
  double timeBase = 0;
  VideoFrame poster;

  std::thread worker;
  std::atomic<bool> stopping{false};
  std::mutex slotMutex;
  VideoFrame slot;
  bool slotFilled = false;
};

}  // namespace

std::unique_ptr<VideoDecoder> FfmpegVideoDecoderFactory::Open(const std::string& path, std::string& error) {
  const FfmpegLibraries* libraries = FfmpegLibraries::Load(error);
  if (!libraries) return nullptr;
  auto decoder = std::make_unique<FfmpegVideoDecoder>(*libraries, clock);
  if (!decoder->Open(path, error)) return nullptr;
  return decoder;
}
