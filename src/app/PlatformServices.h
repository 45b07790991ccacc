// The services' backends of this build, made at start-up: the preference store, the HTTP
// client and the video decoders. The desktop build makes them on SQLite, libcurl and FFmpeg
// (app/desktop/), the web build on the browser's storage, fetch and video element (app/web/).
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

class HttpClient;
class VideoDecoderFactory;
class WaitingPreferenceStore;

namespace PlatformServices {
// The store of `dataDir`; warnings (a damaged or unwritable store) go to `onWarning`.
std::unique_ptr<WaitingPreferenceStore> OpenPreferences(const std::filesystem::path& dataDir,
                                                        std::function<void(const std::string&)> onWarning);
std::unique_ptr<HttpClient> MakeHttpClient();
std::unique_ptr<VideoDecoderFactory> MakeVideoDecoders();
}  // namespace PlatformServices
