// The desktop's services: preferences in SQLite, HTTP on libcurl, videos decoded by FFmpeg,
// pictures decoded row by row by libpng.
#include "app/DataDirectory.h"
#include "app/PlatformServices.h"
#include "platform/backend/curl/CurlHttpClient.h"
#include "platform/backend/ffmpeg/FfmpegVideoDecoder.h"
#include "platform/backend/png/PngPictureRows.h"
#include "platform/backend/sqlite/SqlitePreferenceStore.h"

// Chooses the desktop implementation behind each service interface and gives the caller sole
// ownership of the new object. OpenPreferences gets its file from PreferenceFile, which works from
// `dataDir`, and hands the warning callback on to the store.
std::unique_ptr<WaitingPreferenceStore> PlatformServices::OpenPreferences(
    const std::filesystem::path& dataDir, std::function<void(const std::string&)> onWarning) {
  return std::make_unique<SqlitePreferenceStore>(PreferenceFile(dataDir), std::move(onWarning));
}

std::unique_ptr<HttpClient> PlatformServices::MakeHttpClient() { return std::make_unique<CurlHttpClient>(); }

std::unique_ptr<VideoDecoderFactory> PlatformServices::MakeVideoDecoders() {
  return std::make_unique<FfmpegVideoDecoderFactory>();
}

PictureRows::Opener PlatformServices::PictureDecoder() { return OpenPngRows; }

bool PlatformServices::DecodesPicturesOnAThread() { return true; }
