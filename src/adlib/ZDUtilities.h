// The ad and cross-promotion library's service: one behaviour on a node that survives
// scene loads, reached through ZDUtilities::Instance() by every screen. It owns the
// interstitial priority list and ready queue, the rate-control clock, and the references
// to its cross-promotion canvases, which it finds among its own node's children.
//
// The game's screens call only LogScreen, LogEvent, ShowCrossPromo, HideCrossPromo and
// ShowInterstitialAd; none returns a value or changes the game's own state.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "adlib/BasicAdNetwork.h"
#include "adlib/CrossPromoAdType.h"
#include "platform/Object.h"
#include "platform/scene/Behaviour.h"
#include "platform/time/Sequence.h"
#include "platform/ui/Selectable.h"

class ZDUtilities : public Behaviour {
  GRILLORY_BEHAVIOUR(ZDUtilities)
 public:
  // Run when a shown interstitial closes; may be empty.
  using InterstitialAdAction = std::function<void()>;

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

  // Shows the interstitial at the head of the ready queue. With `rateControlled` at least
  // INTERSTITIALRATE x 10 game-clock seconds must have passed since the last rate-controlled
  // show (or since start). Without an action and with adverts off it does nothing; with an
  // empty queue it only asks the top-priority network to load one.
  void ShowInterstitialAd(bool rateControlled, InterstitialAdAction onComplete);

  // Interstitial networks, highest priority first; absent until the networks are started.
  std::optional<std::vector<Ref<BasicAdNetwork>>> interstitialImplementsPrioritized;
  // Networks holding a loaded interstitial, next to show first.
  std::vector<Ref<BasicAdNetwork>> interstitialQueue;
  // Rate-controlled interstitials are at least ten times this many seconds apart.
  int INTERSTITIALRATE = 5;
  // Game-clock time of the last rate-controlled interstitial.
  float timeInterstitialShown = 0;
  InterstitialAdAction interstitialAdCompleteAction;
  // Buttons that can be pressed only while an interstitial is ready (set in the scene).
  std::vector<Ref<Selectable>> interstitialAdButtons;

  // The configured placement, or Video.
  CrossPromoAdType fetchedGameCrossPromoAdType = CrossPromoAdType::BannerTopLeft;
  // A consistent promotion stays up once shown: HideCrossPromo leaves it alone.
  bool local_isConsistent = false;
  Ref<Node> bannerCanvas;
  Ref<Node> crossPromoVideoHolder;

  void Awake() override;

 private:
  static inline Ref<ZDUtilities> instance;

  // The start-up work that waits for the user's consent: finds the canvases among the
  // service node's children and stops at the first one missing.
  Sequence InitializeZDUtilitiesHeavyFunctions(bool wait);
  Node* FindRequiredChild(const std::string& path);
  // Asks the first network of the priority list to load, if it is idle; lower ones never.
  void RequestTopPriorityInterstitial();
  void ShowInterstitialWorker();
  // Pauses all audio output a moment after an advert starts covering the game.
  Sequence SetSoundOffWithDelay();
};
