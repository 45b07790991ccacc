// The services' backends of this build, made at start-up: the preference store, the HTTP
// client, the video decoders, the picture decoder and whether it has a thread. The desktop build
// makes them on SQLite, libcurl, FFmpeg and libpng, with a decoding thread (app/desktop/), the web
// build on the browser's storage, fetch and video element, and stb_image (app/web/).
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
// True where pictures are decoded ahead on a thread of their own (PictureDecodeThread).
bool DecodesPicturesOnAThread();
}  // namespace PlatformServices
