// The web build's services: preferences in the browser's local storage, HTTP on fetch, videos
// on the video element; pictures decoded whole by stb_image, as they always were there.
#include "app/PlatformServices.h"
#include "platform/backend/web/WebHttpClient.h"
#include "platform/backend/web/WebPreferenceStore.h"
#include "platform/backend/web/WebVideoDecoder.h"

std::unique_ptr<WaitingPreferenceStore> PlatformServices::OpenPreferences(
    const std::filesystem::path& dataDir, std::function<void(const std::string&)> onWarning) {
  return std::make_unique<WebPreferenceStore>(std::move(onWarning));
}

std::unique_ptr<HttpClient> PlatformServices::MakeHttpClient() { return std::make_unique<WebHttpClient>(); }

std::unique_ptr<VideoDecoderFactory> PlatformServices::MakeVideoDecoders() {
  return std::make_unique<WebVideoDecoderFactory>();
}

PictureRows::Opener PlatformServices::PictureDecoder() { return nullptr; }

// The page runs on one thread: pictures are decoded ahead in the frames' spare time.
bool PlatformServices::DecodesPicturesOnAThread() { return false; }
