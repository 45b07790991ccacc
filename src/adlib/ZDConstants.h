// The ad library's event vocabulary: the texts it passes to its analytics hooks
// (ZDUtilities::LogEvent and LogScreen). No decision of the library depends on them.
#pragma once

#include <string>

// Holds the event texts as shared constants, so that callers name an event instead of retyping its
// text. The members are inline, so every source file that includes the header shares one string
// object for each. Some texts join a kind and an outcome in one word, while others give only the
// kind or only the outcome.
class ZDConstants {
 public:
  static inline const std::string ZDADNETWORK = "ZDAdNetwork";
  // The joined text equals REWARDEDVIDEO followed by COMPLETED, yet it is a separate constant:
  // changing either part leaves this one as it is.
  static inline const std::string REWARDEDVIDEOCOMPLETED = "RewardedVideoCompleted";
  static inline const std::string REWARDEDVIDEOSHOWN = "RewardedVideoShown";
  static inline const std::string CROSSPROMO = "CrossPromo";
  static inline const std::string RATE = "Rate";
  static inline const std::string INTERSTITIALTEMPLATEDFETCHED = "InterstitialTemplateFetched";
  // NOTE: the same text as INTERSTITIALTEMPLATEDFETCHED; the analytics back end sees one event.
  static inline const std::string INTERSTITIALPRIORITYFETCHED = "InterstitialTemplateFetched";
  static inline const std::string REWARDEDVIDEOTEMPLATEDFETCHED = "RewardedVideoTemplateFetched";
  // NOTE: the same text as REWARDEDVIDEOTEMPLATEDFETCHED.
  static inline const std::string REWARDEDVIDEOPRIORITYFETCHED = "RewardedVideoTemplateFetched";
  static inline const std::string DEFAULTINTERSTITIALTEMPLATEDLOADED = "DefaultInterstitialTemplateLoaded";
  static inline const std::string DEFAULTREWARDEDVIDEOTEMPLATEDLOADED = "DefaultRewardedVideoTemplateLoaded";
  static inline const std::string BANNER = "Banner";
  static inline const std::string VIDEO = "Video";
  static inline const std::string INTERSTITIAL = "Interstitial";
  static inline const std::string REWARDEDVIDEO = "RewardedVideo";
  // The forced kinds have texts of their own, so an exact match on "Interstitial" does not include
  // them.
  static inline const std::string FORCEDINTERSTITIAL = "ForcedInterstitial";
  static inline const std::string FORCEDREWARDEDVIDEO = "ForcedRewardedVideo";
  static inline const std::string BANNERCLICKED = "BannerClicked";
  static inline const std::string ASKEDTORATE = "AskedToRate";
  static inline const std::string REQUESTED = "Requested";
  static inline const std::string LOADED = "Loaded";
  static inline const std::string FAILED = "Failed";
  static inline const std::string SHOWN = "Shown";
  static inline const std::string COMPLETED = "Completed";
  static inline const std::string SKIPPED = "Skipped";
  static inline const std::string CLICKED = "Clicked";
  static inline const std::string WILLING = "Willing";
  static inline const std::string REMIND = "Remind";
  static inline const std::string DECLINED = "Declined";
  // This value is all capitals, unlike the mixed case of the other texts here, so a case-sensitive
  // comparison must use "HIDDEN".
  static inline const std::string HIDDEN = "HIDDEN";
};
