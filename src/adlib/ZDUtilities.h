// The ad and cross-promotion library's service: one behaviour on a node that survives
// scene loads, reached through ZDUtilities::Instance() by every screen. It asks for the
// user's consent on the first run (the game frozen behind the pop-up), then finds its
// canvases among its own node's children, fetches the studio's configuration
// (ZDRemoteConfiguration.cpp) with a 6-second fallback, starts the ad networks, and offers
// the rating and privacy links and the pre-loader and message pop-ups.
//
// Start-up:
//   created    -> single instance; no pop-up reference for the orientation: inert for the run
//   "USERCONSENT" stored   -> deferred initialisation 1 s later
//   otherwise  -> consent pop-up shown, time scale 0 until ConsentReceived, which stores the
//                 answer, unfreezes and runs the deferred initialisation at once
//
// The game's screens call only LogScreen, LogEvent, ShowCrossPromo, HideCrossPromo and
// ShowInterstitialAd; none returns a value or changes the game's own state.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "adlib/BasicAdNetwork.h"
#include "adlib/CrossPromoAdType.h"
#include "adlib/CrossPromoGame.h"
#include "adlib/Param.h"
#include "platform/Object.h"
#include "platform/scene/Behaviour.h"
#include "platform/time/Sequence.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIImage.h"
#include "platform/video/VideoPlayer.h"

class Texture2D;

enum class AndroidTarget { GooglePlay = 0, Amazon = 1 };
enum class AppOrientation { portrait = 0, landscape = 1 };

// One row of the privacy link table: a publisher key and its privacy-policy page.
struct PrivacyPolicyLink {
  std::string domain;
  std::string url;
};

class ZDUtilities : public Behaviour {
  GRILLORY_BEHAVIOUR(ZDUtilities)
 public:
  // Run when a shown interstitial closes; may be empty.
  using InterstitialAdAction = std::function<void()>;
  // Run when a rewarded video completes (or is not available); may be empty.
  using RewardedVideoAction = std::function<void()>;

  // The one live service: bound by the first service created, never replaced by a copy
  // that a later scene brings.
  static ZDUtilities* Instance() { return instance.Get(); }

  // Analytics hooks: they accept any text and do nothing.
  void LogScreen(const std::string& screenName) {}
  void LogEvent(const std::string& name) {}
  void LogEvent(const std::string& name, const std::string& parameterName, const std::string& value) {}

  // Shows the promotion's canvas (the video holder for a video promotion), when found.
  void ShowCrossPromo();
  // Hides it again, unless the promotion is consistent.
  void HideCrossPromo();
  // Opens the promoted game's store page (ZDCrossPromotion.cpp).
  void ItemClicked();
  // Starts the download of each promoted game's banner image or video; returns at once.
  void FetchImages(CrossPromoAdType type, bool consistent);

  // Shows the interstitial at the head of the ready queue. With `rateControlled` at least
  // INTERSTITIALRATE x 10 game-clock seconds must have passed since the last rate-controlled
  // show (or since start). Without an action and with adverts off it does nothing; with an
  // empty queue it only asks the top-priority network to load one.
  void ShowInterstitialAd(bool rateControlled, InterstitialAdAction onComplete);
  // Shows the rewarded video at the head of the ready queue; `onComplete` runs once it has
  // been watched to the end. With none ready, asks the top-priority network and runs
  // `onNotAvailable` at once.
  void ShowVideoAd(RewardedVideoAction onComplete, RewardedVideoAction onNotAvailable);
  // Removes the banner, when a banner network is set.
  void DestroyBannerAd();

  // The adapters' reports, on the main thread, each naming the reporting network
  // (ZDMediation.cpp). A load success queues the network; a failure asks the next idle
  // network down the priority list.
  void InterstitialLoadSuccess(BasicAdNetwork& network);
  void InterstitialLoadFailed(BasicAdNetwork& network);
  void VideoAdLoadSuccess(BasicAdNetwork& network);
  void VideoAdLoadFailed(BasicAdNetwork& network);
  void VideoAdCompleted(BasicAdNetwork& network);
  void InterstitialCompleted();
  // A shown advert ended without a completion (show failed, video skipped or closed early):
  // the audio paused for it plays again; no action runs.
  void AdvertEndedWithoutReport();
  // Game-clock seconds after a show by which an advert that never reported its end gives
  // the audio back.
  static constexpr float kAdvertAudioTimeOutSeconds = 90.0f;

  // The consent pop-up's answer: hides both pop-ups, stores it, unfreezes the game and runs
  // the deferred initialisation at once.
  void ConsentReceived(bool consent);
  // The answer as stored; absent reads as false (without writing).
  bool USERCONSENT() const;
  void SetUSERCONSENT(bool consent);

  void ShowPreLoader();
  void HidePreLoader();
  // Shows the message pop-up with the two texts; its OK button hides it again.
  void ShowMessagePopUp(const std::string& title, const std::string& message);
  void HideMessagePopUp();

  // Opens the game's store page; rate-controlled, only every RATERATE-th call, and then not
  // once the user has rated.
  void RateGame(bool rateControlled);
  // Opens the privacy page of the publisher `domain` names, when the table knows it.
  void Button_PrivacyPolicyLinkClicked();
  // Sets the store target: Google Play enables both adapters, Amazon disables both.
  void SetEditorSettings(AndroidTarget target);

  // Settings (the scene).
  AndroidTarget androidTarget = AndroidTarget::GooglePlay;
  std::string gameBundle;
  std::string domain;
  // The studio server's address, ending in "GSrvrsControl/"; every request starts with it.
  std::string baseUrl;
  AppOrientation orientation = AppOrientation::portrait;
  bool ENABLE_EDITOR_TESTING = false;
  // Settings take 1 to kMostRateRate: below 1 no call would ever open the page.
  static constexpr int kMostRateRate = 1000;
  int RATERATE = 10;
  Ref<Node> consentPopUpPortrait;
  Ref<Node> consentPopUpLandscape;
  Ref<Node> zdMessagePanel;
  std::vector<Ref<Node>> customVideoCrossPromoObjects;
  // Buttons that can be pressed only while an interstitial is ready.
  std::vector<Ref<Selectable>> interstitialAdButtons;
  std::vector<PrivacyPolicyLink> privacyPolicyLinks;
  // The longest promotion download read (banner image or video), in bytes: a setting from 1
  // to kMostCrossPromoBytes (the answer is held in memory whole).
  static constexpr int kMostCrossPromoBytes = 256 * 1024 * 1024;
  int crossPromoMaxBytes = 32 * 1024 * 1024;
  // The test-device identifiers the networks start with when the server sent none.
  std::vector<std::string> builtInTestDeviceIds;

  // State.
  std::string platform = "Android";
  // Reports submission mode; nothing turns it on.
  bool submissionMode() const { return false; }
  std::optional<std::vector<std::string>> ADMOBTESTIDS;
  Ref<BasicAdNetwork> BANNERNETWORK;
  // Rate-controlled interstitials are at least ten times this many seconds apart.
  int INTERSTITIALRATE = 5;
  // Networks, highest priority first; absent until the configuration or the start sets them.
  std::optional<std::vector<Ref<BasicAdNetwork>>> interstitialImplementsPrioritized;
  std::optional<std::vector<Ref<BasicAdNetwork>>> videoAdImplementsPrioritized;
  // Networks holding a loaded advert, next to show first.
  std::vector<Ref<BasicAdNetwork>> interstitialQueue;
  std::vector<Ref<BasicAdNetwork>> videoAdQueue;
  bool ADNETWORKSTARTED = false;
  int RATECOUNTER = 0;
  // Game-clock time of the last rate-controlled interstitial.
  float timeInterstitialShown = 0;
  InterstitialAdAction interstitialAdCompleteAction;
  RewardedVideoAction rewardedVideoCompleteAction;
  RewardedVideoAction rewardedVideoNotAvailableAction;

  // The promoted game, as the configuration set it up.
  std::vector<CrossPromoGame> Games;
  // The last downloaded banner image.
  std::shared_ptr<Texture2D> crossPromoImage;
  // The configured placement, or Video.
  CrossPromoAdType fetchedGameCrossPromoAdType = CrossPromoAdType::BannerTopLeft;
  // A consistent promotion stays up once shown: HideCrossPromo leaves it alone.
  bool local_isConsistent = false;

  // Found by the deferred initialisation among the node's children.
  Ref<Node> bannerCanvas;
  Ref<Node> crossPromoVideoHolder;
  Ref<VideoPlayer> crossPromoVideoPlayer;
  Ref<Node> socialSharePanel;
  Ref<UIImage> image_socialShareTexture;
  std::shared_ptr<Texture2D> socialShareTexture;
  Ref<Node> zdPreLoaderCanvas;

  void Awake() override;
  void OnApplicationPause(bool paused) override;

  // Starts the networks once: the first caller decides the lists, later calls do nothing.
  void StartAdNetwork(const std::string& reason);
  // Applies the studio's configuration document `text`, fetched from `source`, row by row
  // (ZDRemoteConfiguration.cpp); true when it was read to its end and the networks may start.
  bool ApplyConfiguration(const std::string& text, const std::string& source);

 private:
  static inline Ref<ZDUtilities> instance;

  // The start-up work that waits for the user's consent: finds the canvases among the
  // service node's children, stopping at the first one missing, then starts the fetch.
  Sequence InitializeZDUtilitiesHeavyFunctions(bool wait);
  Node* FindRequiredChild(const std::string& path);
  // The configuration fetch and the fallback that starts the networks after 6 seconds.
  Sequence SelectAdNetwork();
  Sequence StartAdNetworkAfterDelay();
  void ShowRateGameDialogue();
  // The cross-promotion's downloads and placing (ZDCrossPromotion.cpp).
  Sequence FetchSingleImage(Param p);
  Sequence SetBannerOnCanvas(CrossPromoGame game, CrossPromoAdType type, bool consistent);
  Sequence FetchVideo(Param p);
  void SetVideoOnCanvas(const CrossPromoGame& game, bool consistent);
  // Where the game's promo video is cached: the persistent data directory + its file name.
  std::filesystem::path PromoVideoPath(const CrossPromoGame& game) const;
  // Asks the first network of the priority list to load, if it is idle; lower ones never.
  void RequestTopPriorityInterstitial();
  void RequestTopPriorityVideoAd();
  void ShowInterstitialWorker();
  // The audio pause around a shown advert: every way out of the advert releases it, and
  // one that never reports gives it back after kAdvertAudioTimeOutSeconds.
  void PauseAudioForAdvert();
  void ReleaseAudioOfAdvert();
  Sequence ReleaseAudioAfterTimeOut(int advert);
  int advertsShown = 0;
  bool advertHoldsAudio = false;
  // Pause and resume all audio output a moment later (around adverts, in the background).
  Sequence SetSoundOffWithDelay();
  Sequence SetSoundOnWithDelay();
};
