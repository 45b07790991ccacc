// The video decoding port: a decoder opened on a file hands out its frames as RGBA32
// pictures. The backend decodes on a thread of its own; TakeFrame is called on the main
// thread, never blocks, and returns at most the one newest frame decoded since the last call.
// Sound is never decoded: the videos play muted.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct VideoFrame {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width x height x 4 bytes, top row first
};

class VideoDecoder {
 public:
  virtual ~VideoDecoder() = default;
  // Decoding starts over from the first frame; with `loop` it starts over at the end.
  virtual void Play(bool loop) = 0;
  virtual void Stop() = 0;
  // The newest frame decoded since the last call that is due by the play clock; false when none.
  virtual bool TakeFrame(VideoFrame& frame) = 0;
  // The first frame, decoded when the file was opened.
  virtual const VideoFrame& PosterFrame() const = 0;
};

class VideoDecoderFactory {
 public:
  virtual ~VideoDecoderFactory() = default;
  // Null, with `error` naming what was wrong, when the file does not open as a video.
  virtual std::unique_ptr<VideoDecoder> Open(const std::string& path, std::string& error) = 0;
};
