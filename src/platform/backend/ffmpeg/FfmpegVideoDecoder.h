// The video decoding backend on FFmpeg's libraries (libavformat, libavcodec, libswscale):
// the first video stream of a file, converted to RGBA32 on a decoding thread that keeps
// the file's own pace by the play clock it is given; sound streams are ignored.
#pragma once

#include "platform/video/VideoClock.h"
#include "platform/video/VideoDecoder.h"

class FfmpegVideoDecoderFactory : public VideoDecoderFactory {
 public:
  explicit FfmpegVideoDecoderFactory(VideoClock& clock = VideoClock::Steady()) : clock(clock) {}
  std::unique_ptr<VideoDecoder> Open(const std::string& path, std::string& error) override;

 private:
  VideoClock& clock;
};
