// The video decoding backend on FFmpeg's libraries (libavformat, libavcodec, libswscale):
// the first video stream of a file, converted to RGBA32 on a decoding thread that keeps
// the file's own pace; sound streams are ignored.
#pragma once

#include "platform/video/VideoDecoder.h"

class FfmpegVideoDecoderFactory : public VideoDecoderFactory {
 public:
  std::unique_ptr<VideoDecoder> Open(const std::string& path, std::string& error) override;
};
