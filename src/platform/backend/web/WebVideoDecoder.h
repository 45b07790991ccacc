// The video port on the browser's video element: the file (in the module's memory) is handed
// to a muted, inline video element as a blob, and the newest picture the element shows is
// drawn into an offscreen canvas and copied out when the player takes a frame.
//
// The browser opens a video asynchronously, so opening checks the file's container (MP4 or
// WebM, the kinds browsers play) and the poster frame is empty: the player keeps its texture
// until the first decoded picture, which comes within the first frames of play.
#pragma once

#include <memory>
#include <string>

#include "platform/video/VideoDecoder.h"

class WebVideoDecoderFactory final : public VideoDecoderFactory {
 public:
  std::unique_ptr<VideoDecoder> Open(const std::string& path, std::string& error) override;
};
