// The services' backends of this build, made at start-up: the preference store, the HTTP
// client, the video decoders and the picture decoder. The desktop build makes them on SQLite,
// libcurl, FFmpeg and libpng (app/desktop/), the web build on the browser's storage, fetch and
// video element, and stb_image (app/web/).
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/render/PictureRows.h"

class HttpClient;
class VideoDecoderFactory;
class WaitingPreferenceStore;

namespace PlatformServices {
// The store of `dataDir`; warnings (a damaged or unwritable store) go to `onWarning`.
std::unique_ptr<WaitingPreferenceStore> OpenPreferences(const std::filesystem::path& dataDir,
                                                        std::function<void(const std::string&)> onWarning);
std::unique_ptr<HttpClient> MakeHttpClient();
std::unique_ptr<VideoDecoderFactory> MakeVideoDecoders();
// The row-by-row picture decoder; null: pictures are decoded whole.
PictureRows::Opener PictureDecoder();
}  // namespace PlatformServices
