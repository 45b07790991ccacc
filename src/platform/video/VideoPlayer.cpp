// The video player behaviour: opens its source through the installed backend and copies
// at most one new frame a frame into its texture.
#include "platform/video/VideoPlayer.h"

#include <cstring>

#include "platform/Log.h"
#include "platform/scene/Reflect.h"

// Keeps a texture in step with a video decoder. Play goes through Prepare, which opens a decoder
// for the current url and shows its poster frame; after that Update polls the decoder and Show
// uploads what it hands out. While playing is true a decoder is held, and Stop and Update rely on
// that instead of testing the pointer.
GRILLORY_REGISTER(VideoPlayer, Behaviour) {
  type.Field("url", &VideoPlayer::url);
  type.Field("isLooping", &VideoPlayer::isLooping);
  type.Field("targetTexture", &VideoPlayer::targetTexture);
}

void VideoPlayer::Install(VideoDecoderFactory* installed) { factory = installed; }

bool VideoPlayer::Opens(const std::string& path, std::string& error) {
  if (!factory) {
    error = "no video backend";
    return false;
  }
  return factory->Open(path, error) != nullptr;
}

bool VideoPlayer::Prepare() {
  // After a failed open the decoder is null, so the same url is tried again at the next call.
  if (decoder && openedUrl == url) return true;
  // Has to precede the reset: it clears playing, without which Update would call through a null
  // decoder.
  Stop();
  decoder.reset();
  picture.reset();
  openedUrl = url;
  std::string error = factory ? "" : "no video backend";
  if (factory) decoder = factory->Open(url, error);
  if (!decoder) {
    Log::Error("VideoPlayer: '" + url + "' does not play: " + error);
    return false;
  }
  Show(decoder->PosterFrame());
  return true;
}

void VideoPlayer::Play() {
  // A url changed during playback is not noticed here; Stop or Prepare has to come first.
  if (playing || !Prepare()) return;
  decoder->Play(isLooping);
  playing = true;
}

void VideoPlayer::Stop() {
  if (!playing) return;
  decoder->Stop();
  playing = false;
}

void VideoPlayer::Update() {
  if (playing && decoder->TakeFrame(scratch)) Show(scratch);
}

void VideoPlayer::OnDestroy() {
  Stop();
  decoder.reset();
}

void VideoPlayer::Show(const VideoFrame& frame) {
  if (frame.width <= 0 || frame.height <= 0) return;
  // The texture is replaced only when the size changes, so holders of the pointer otherwise see
  // new frames in place.
  if (!picture || picture->width() != frame.width || picture->height() != frame.height)
    picture = std::make_shared<Texture2D>(frame.width, frame.height);
  // Textures hold their rows from the bottom up.
  std::vector<std::uint8_t> rows(frame.rgba.size());
  const std::size_t stride = static_cast<std::size_t>(frame.width) * 4;
  // With 50 rows, y = 0 takes source row 49 and y = 49 takes row 0.
  for (int y = 0; y < frame.height; ++y)
    std::memcpy(rows.data() + y * stride, frame.rgba.data() + (frame.height - 1 - y) * stride, stride);
  picture->LoadRawTextureData(rows);
  picture->Apply();
  if (targetTexture) targetTexture->mainTexture = picture;
}
