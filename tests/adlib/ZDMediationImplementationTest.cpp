// The mediation adapter on the house-ad network: consent and key at initialisation, the
// banner only with adverts on, an interstitial loaded, shown and closed by its button with
// the audio back, and a show that fails giving the audio back too.
#include "adlib/ZDMediationImplementation.h"

#include <gtest/gtest.h>

#include "AdLibFixture.h"
#include "adlib/ZDGame.h"
#include "platform/audio/AudioListener.h"
#include "platform/backend/housead/HouseAdNetwork.h"

namespace {

class ZDMediationImplementationTest : public AdLibFixture {
 protected:
  void SetUp() override {
    PlayerPrefs::SetInt("USERCONSENT", 0);
    Node* root = scene.CreateNode("ZDUtilities");
    service = &AddService(*root);
    adapter = root->AddComponent<ZDMediationImplementation>();
    adapter->appKeyAndroid = "house-key";
    service->interstitialImplementsPrioritized = {{adapter}};
    service->videoAdImplementsPrioritized = {{adapter}};
    AudioListener::SetPause(false);
  }
  void TearDown() override { AudioListener::SetPause(false); }

  HouseAdNetwork network{{1.0, 5.0}};
  ZDUtilities* service = nullptr;
  ZDMediationImplementation* adapter = nullptr;
};

TEST_F(ZDMediationImplementationTest, InitialisationPassesTheKeyAndConsentAndTheVideoLoadsByItself) {
  adapter->InitializeAdNetwork();
  EXPECT_EQ(adapter->appKey, "house-key");
  EXPECT_FALSE(network.consentGiven());
  adapter->RequestVideoAd();
  EXPECT_TRUE(adapter->IsVideoAdRequested());
  AdvanceTo(1.125);
  EXPECT_TRUE(adapter->IsVideoAdLoaded());
  EXPECT_EQ(service->videoAdQueue.size(), 1u);
}

TEST_F(ZDMediationImplementationTest, TheBannerLoadsOnlyWithAdvertsOn) {
  adapter->InitializeAdNetwork();
  ZDGame::Instance().SetShowAds(false);
  adapter->RequestBanner();
  EXPECT_FALSE(network.bannerPosition());
  ZDGame::Instance().SetShowAds(true);
  adapter->RequestBanner();
  EXPECT_EQ(network.bannerPosition(), BannerPosition::bottom);
  service->DestroyBannerAd();
  EXPECT_TRUE(network.bannerPosition()) << "no banner network set: nothing destroyed";
  service->BANNERNETWORK = adapter;
  service->DestroyBannerAd();
  EXPECT_FALSE(network.bannerPosition());
}

TEST_F(ZDMediationImplementationTest, AnInterstitialClosedByItsButtonRunsTheActionAndGivesTheAudioBack) {
  adapter->InitializeAdNetwork();
  adapter->RequestInterstitial();
  AdvanceTo(1.125);
  ASSERT_EQ(service->interstitialQueue.size(), 1u);
  int closed = 0;
  service->ShowInterstitialAd(false, [&] { ++closed; });
  AdvanceTo(2);
  EXPECT_EQ(network.shownView(), HouseAdNetwork::View::Interstitial);
  EXPECT_TRUE(AudioListener::pause());
  EXPECT_EQ(closed, 0);

  network.Close();
  AdvanceTo(2.25);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(AudioListener::pause());
  EXPECT_TRUE(adapter->IsInterstitialRequested() || adapter->IsInterstitialLoaded()) << "the next one is on its way";
}

TEST_F(ZDMediationImplementationTest, AFailedShowGivesTheAudioBackAndRunsNoAction) {
  adapter->InitializeAdNetwork();
  // Queued by hand: the network itself holds no interstitial, so its show fails.
  service->interstitialQueue = {adapter};
  int closed = 0;
  service->ShowInterstitialAd(false, [&] { ++closed; });
  AdvanceTo(0.5);
  EXPECT_EQ(network.shownView(), HouseAdNetwork::View::None);
  EXPECT_EQ(closed, 0);
  EXPECT_FALSE(AudioListener::pause());
}

}  // namespace
