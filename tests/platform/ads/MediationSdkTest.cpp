// The mediation port's handler lists: an unsubscribed handler hears nothing more, whichever
// event it listened to, and one removed while an event is being raised is not called.
#include "platform/ads/SilentMediationSdk.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// An agent that raises its events on demand.
class RaisingAgent final : public SilentMediationSdk {
 public:
  void RaiseReady() { Raise(interstitialReady); }
  void RaiseAvailability(bool available) { Raise(rewardedVideoAvailabilityChanged, available); }
};

TEST(MediationSdkTest, AnUnsubscribedHandlerHearsNothingMoreAndTheOthersStay) {
  RaisingAgent agent;
  std::vector<std::string> heard;
  const auto first = agent.SubscribeInterstitialReady([&] { heard.push_back("first"); });
  agent.SubscribeInterstitialReady([&] { heard.push_back("second"); });
  const auto availability = agent.SubscribeRewardedVideoAvailabilityChanged([&](bool) { heard.push_back("video"); });
  agent.Unsubscribe(first);
  agent.Unsubscribe(availability);
  agent.Unsubscribe(availability + 1000);  // unknown: nothing happens
  agent.RaiseReady();
  agent.RaiseAvailability(true);
  EXPECT_EQ(heard, (std::vector<std::string>{"second"}));
}

TEST(MediationSdkTest, AHandlerRemovedDuringARaiseIsNotCalledAndOneAddedWaits) {
  RaisingAgent agent;
  std::vector<std::string> heard;
  MediationSdk::SubscriptionId second = 0;
  agent.SubscribeInterstitialReady([&] {
    heard.push_back("first");
    agent.Unsubscribe(second);
    agent.SubscribeInterstitialReady([&] { heard.push_back("added"); });
  });
  second = agent.SubscribeInterstitialReady([&] { heard.push_back("second"); });
  agent.RaiseReady();
  EXPECT_EQ(heard, (std::vector<std::string>{"first"}));
}

}  // namespace
