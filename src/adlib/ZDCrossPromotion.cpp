// The cross-promotion of the studio's other game: the banner image downloaded from the
// studio server and placed on one of the nine placement children of the banner canvas, or
// the promo video cached in the persistent data directory and played in its holder; shown
// and hidden by the screens, and the tap that opens the promoted game's store page.
//
// A video is downloaded to a hidden temporary file beside its place and renamed into place
// only after a whole 200 answer that opens as a video, so a file in the cache is always a
// whole video and is never downloaded again.
//
// Names from the server are file names only: one with a path separator, "..", a leading
// dot, a control character, more than kMostNameLength characters or nothing at all is
// refused with a log line and nothing is downloaded. The temporary file is created afresh
// (never opened through a link or over an earlier file), so nothing planted at its name is
// written through. A download that fails, is longer than crossPromoMaxBytes or does not decode
// as a picture leaves the banner without a picture; the game goes on.
#include <filesystem>
#include <string>

#include "adlib/ZD.h"
#include "adlib/ZDUtilities.h"
#include "platform/ApplicationServices.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "platform/PrintableText.h"
#include "platform/net/Http.h"
#include "platform/resources/Texture2D.h"
#include "platform/scene/Scene.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/UIText.h"
#include "platform/video/VideoPlayer.h"

namespace {

const char* const kPlacementNames[] = {"BannerTopLeft",    "BannerTop",    "BannerTopRight",
                                       "BannerLeft",       "BannerCenter", "BannerRight",
                                       "BannerBottomLeft", "BannerBottom", "BannerBottomRight"};

// The longest name from the server: with the temporary file's dot and suffix it stays well
// below the 255 bytes a file name may have.
constexpr std::size_t kMostNameLength = 200;
// How much of a refused long name the log shows.
constexpr std::size_t kShownNameLength = 40;

// A name that stays in the directory it is looked up in.
bool IsPlainFileName(const std::string& name) {
  if (name.empty() || name.front() == '.') return false;
  for (const char c : name)
    if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
  return true;
}

bool CheckServerFileName(const std::string& what, const std::string& name) {
  if (name.size() > kMostNameLength) {
    Log::Warning("ZDUtilities: " + what + " '" + PrintableText(name.substr(0, kShownNameLength)) + "...' is " +
                 std::to_string(name.size()) + " characters long, more than the " + std::to_string(kMostNameLength) +
                 " a name may have; nothing is downloaded");
    return false;
  }
  if (IsPlainFileName(name)) return true;
  ZD::LogError(what + " '" + name + "' is not a plain file name; nothing is downloaded");
  return false;
}

void SetNameLabel(Node* parent, const std::string& name) {
  Node* label = parent ? parent->FindChild("Text_Label_Name") : nullptr;
  if (UIText* text = label ? label->GetComponent<UIText>() : nullptr) text->text = name;
}

// Writes the body to `temporary` and moves it to `target` only when it opens as a video.
bool StoreVideo(const std::string& body, const std::filesystem::path& temporary, const std::filesystem::path& target) {
  std::error_code ignored;
  std::string removed, problem;
  const bool written = FileSystem::WriteNewFile(temporary, body, removed, problem);
  if (!removed.empty())
    Log::Warning("ZDUtilities: " + removed + " stood at " + temporary.string() +
                 "; it is removed and the promo video written afresh");
  if (!written) {
    ZD::LogError("the promo video could not be written to " + temporary.string() + ": " + problem);
    return false;
  }
  std::string error;
  if (!VideoPlayer::Opens(temporary.string(), error)) {
    ZD::LogError("the promo video from the server is not a video (" + error + "); nothing is cached");
    std::filesystem::remove(temporary, ignored);
    return false;
  }
  std::error_code renamed;
  std::filesystem::rename(temporary, target, renamed);
  if (renamed) {
    ZD::LogError("the promo video could not be moved into " + target.string() + ": " + renamed.message());
    std::filesystem::remove(temporary, ignored);
    return false;
  }
  return true;
}

}  // namespace

void ZDUtilities::FetchImages(CrossPromoAdType type, bool consistent) {
  for (std::size_t i = 0; i < Games.size(); ++i)
    StartSequence(FetchSingleImage(Param(Games[i], static_cast<int>(i), type, consistent)));
}

Sequence ZDUtilities::FetchSingleImage(Param p) {
  if (fetchedGameCrossPromoAdType == CrossPromoAdType::Video) {
    StartSequence(FetchVideo(std::move(p)));
    co_return;
  }
  if (!CheckServerFileName("crossPromoBannerImageName", p.game.ImageURL)) co_return;
  const std::shared_ptr<HttpTransfer> transfer =
      Http::Get(baseUrl + "ADN/PromoImages/" + p.game.ImageURL, static_cast<std::size_t>(crossPromoMaxBytes));
  co_await WaitForTransfer(transfer);
  // The failure itself is logged by the transport or the picture decoder.
  const std::shared_ptr<Texture2D> image = transfer->succeeded() ? transfer->texture() : nullptr;
  if (!image) {
    ZD::LogError("no banner picture for " + p.game.Name + ": the banner stays empty");
    co_return;
  }
  p.game.Image = image;
  if (p.index < static_cast<int>(Games.size())) Games[p.index].Image = image;
  crossPromoImage = image;
  co_await Wait(4.0f);
  StartSequence(SetBannerOnCanvas(p.game, p.crossPromoAdType, p.isConsistent));
}

std::filesystem::path ZDUtilities::PromoVideoPath(const CrossPromoGame& game) const {
  return FileSystem::persistentDataPath() / game.videoName;
}

Sequence ZDUtilities::FetchVideo(Param p) {
  if (!CheckServerFileName("promoVideoName", p.game.videoName)) co_return;
  if (FileSystem::persistentDataPath().empty()) {
    ZD::LogError("no persistent data directory: the promo video is not fetched");
    co_return;
  }
  const std::filesystem::path local = PromoVideoPath(p.game);
  std::error_code ignored;
  if (std::filesystem::exists(local, ignored)) {
    SetVideoOnCanvas(p.game, p.isConsistent);
    co_return;
  }
  const std::shared_ptr<HttpTransfer> transfer =
      Http::Get(baseUrl + "ADN/PromoVideos/" + p.game.videoName, static_cast<std::size_t>(crossPromoMaxBytes));
  co_await WaitForTransfer(transfer);
  if (!transfer->succeeded() || transfer->status() != 200) {
    ZD::LogError("the promo video " + p.game.videoName + " did not download whole; nothing is cached");
    co_return;
  }
  const std::filesystem::path temporary = FileSystem::persistentDataPath() / ("." + p.game.videoName + ".download");
  if (StoreVideo(transfer->text(), temporary, local)) SetVideoOnCanvas(p.game, p.isConsistent);
}

void ZDUtilities::SetVideoOnCanvas(const CrossPromoGame& game, bool consistent) {
  if (!crossPromoVideoHolder) return;
  if (crossPromoVideoPlayer) crossPromoVideoPlayer->url = PromoVideoPath(game).string();
  SetNameLabel(crossPromoVideoHolder.Get(), game.Name);
  if (consistent) ShowCrossPromo();
  for (const Ref<Node>& object : customVideoCrossPromoObjects) {
    if (!object) continue;
    if (crossPromoVideoPlayer) crossPromoVideoPlayer->Play();
    SetNameLabel(object->childCount() > 0 ? object->GetChild(0) : nullptr, game.Name);
    object->SetActive(true);
  }
}

Sequence ZDUtilities::SetBannerOnCanvas(CrossPromoGame game, CrossPromoAdType type, bool consistent) {
  if (!bannerCanvas) {
    co_await Wait(2.0f);
    bannerCanvas = scene().Find("ZDCrossPromoBannerCanvas");
    StartSequence(SetBannerOnCanvas(std::move(game), type, consistent));
    co_return;
  }
  if (!consistent) bannerCanvas->SetActive(false);
  Node* placement = bannerCanvas->FindChild(kPlacementNames[static_cast<int>(type)]);
  if (!placement) {
    Log::Warning("ZDUtilities: the banner canvas has no placement '" +
                 std::string(kPlacementNames[static_cast<int>(type)]) + "'");
    co_return;
  }
  placement->SetActive(true);
  if (RawImage* image = placement->GetComponent<RawImage>()) image->mainTexture = crossPromoImage;
}

void ZDUtilities::ShowCrossPromo() {
  if (fetchedGameCrossPromoAdType == CrossPromoAdType::Video) {
    if (!crossPromoVideoHolder) return;
    crossPromoVideoHolder->SetActive(true);
    if (crossPromoVideoPlayer) crossPromoVideoPlayer->Play();
  } else if (bannerCanvas) {
    Log::Info("setting banner canvas on");
    bannerCanvas->SetActive(true);
  }
}

void ZDUtilities::HideCrossPromo() {
  if (local_isConsistent) return;
  Ref<Node>& canvas = fetchedGameCrossPromoAdType == CrossPromoAdType::Video ? crossPromoVideoHolder : bannerCanvas;
  if (canvas) canvas->SetActive(false);
}

void ZDUtilities::ItemClicked() {
  if (Games.empty()) return;
  const std::string& bundle = Games.front().Bundle;
  if (androidTarget == AndroidTarget::GooglePlay) ApplicationServices::OpenURL("market://details?id=" + bundle);
  else if (androidTarget == AndroidTarget::Amazon) ApplicationServices::OpenURL("amzn://apps/android?p=" + bundle);
}
