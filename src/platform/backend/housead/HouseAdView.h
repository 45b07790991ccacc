// What a player sees of a house advert: views built in the second UI system on a UI root of
// their own, above everything the game and the library draw.
//
//   interstitial    a shade over the whole screen that takes every tap, the creative and
//                   a close button at the top right
//   rewarded video  the same, with a countdown under the creative ("Reward in 4")
//   banner          a strip across the top or the bottom of the screen
//
// A test advert carries a "TEST ADVERT" mark. The views survive scene loads and are
// removed by the network that opened them.
#pragma once

#include <functional>
#include <memory>

#include "platform/Object.h"
#include "platform/ads/MediationSdk.h"
#include "platform/scene/Behaviour.h"

class Label;
class Node;
class Texture2D;

// The behaviour on a full-screen view's root: its close button calls Close, and every frame
// it shows the countdown (when there is one).
class HouseAdControls : public Behaviour {
  GRILLORY_BEHAVIOUR(HouseAdControls)
 public:
  std::function<void()> close;
  // Whole seconds left; empty for an interstitial.
  std::function<int()> countdown;
  Ref<Label> countdownLabel;

  void Close();
  void Update() override;
};

struct HouseAdCreative {
  std::shared_ptr<Texture2D> picture;
  bool test = false;
};

namespace HouseAdView {

// Draw depths: full-screen adverts above the library's pop-ups, the banner below them.
inline constexpr int kFullScreenDepth = 2000;
inline constexpr int kBannerDepth = 950;

// Builds a full-screen advert in the current scene; `countdown` only for a rewarded video.
Ref<Node> OpenFullScreen(const HouseAdCreative& creative, std::function<void()> close, std::function<int()> countdown);
Ref<Node> OpenBanner(const HouseAdCreative& creative, BannerPosition position);
// Removes a view (nothing when it is already gone).
void Remove(Ref<Node>& view);

}  // namespace HouseAdView
