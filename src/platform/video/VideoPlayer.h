// VideoPlayer: a behaviour that plays a video file, muted, into a texture, through the
// installed VideoDecoderFactory (the FFmpeg backend in the program and the tests). Each frame
// it takes at most one new picture from the decoder's thread; a stalled decoder only leaves
// the last picture up. A file that does not open is one logged error: nothing plays.
#pragma once

#include <memory>
#include <string>

#include "platform/resources/Texture2D.h"
#include "platform/Object.h"
#include "platform/scene/Behaviour.h"
#include "platform/ui/TextureWidget.h"
#include "platform/video/VideoDecoder.h"

class VideoPlayer : public Behaviour {
  GRILLORY_BEHAVIOUR(VideoPlayer)
 public:
  // Null removes the backend: every later Open fails.
  static void Install(VideoDecoderFactory* factory);

  // The file played; a new source is opened at the next Play (or by Prepare).
  std::string url;
  bool isLooping = true;
  // The widget that shows the picture; may be unset.
  Ref<TextureWidget> targetTexture;

  // Whether `path` opens as a video through the installed backend; `error` says why not.
  static bool Opens(const std::string& path, std::string& error);

  // Opens `url` now: true when it opened as a video; the texture then shows the poster frame.
  bool Prepare();
  void Play();
  void Stop();
  bool isPlaying() const { return playing; }
  // The current picture; null before a source opened.
  const std::shared_ptr<Texture2D>& texture() const { return picture; }

  void Update() override;
  void OnDestroy() override;

 private:
  void Show(const VideoFrame& frame);

  static inline VideoDecoderFactory* factory = nullptr;
  std::unique_ptr<VideoDecoder> decoder;
  std::string openedUrl;
  std::shared_ptr<Texture2D> picture;
  VideoFrame scratch;
  bool playing = false;
};
