// The library's node as the shipped game scene lays it out: every child the start-up looks
// for is there, the pop-ups are wired to the service, and the settings the scene owns (the
// studio address, the privacy links, the built-in test devices) have their promised form.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>

#include "adlib/ZDMessagePanel.h"
#include "adlib/ZDUtilities.h"
#include "game/screens/GameSceneFixture.h"
#include "platform/ui/UIImage.h"

namespace {

class ZDUtilitiesScene : public GameSceneFixture {};

TEST_F(ZDUtilitiesScene, TheServiceFindsItsWholeLayoutAndHidesTheSharePanel) {
  StartGame();
  // Start-up looks for its children one second after creation when consent is already stored, so
  // 1.2 seconds takes the scene just past that point. Checked sooner, the share panel would still
  // be showing.
  Seconds(1.2f);
  ZDUtilities& service = *ZDUtilities::Instance();
  EXPECT_FALSE(log.Contains(LogLevel::Warning, "start-up stops here"));
  EXPECT_FALSE(log.Contains(LogLevel::Error, "Consent Pop Up"));
  ASSERT_TRUE(service.socialSharePanel);
  EXPECT_FALSE(service.socialSharePanel->activeSelf());
  ASSERT_TRUE(service.image_socialShareTexture);
  EXPECT_NE(service.image_socialShareTexture->mainTexture, nullptr) << "the share picture is packaged";
  ASSERT_TRUE(service.zdPreLoaderCanvas);
  EXPECT_FALSE(service.zdPreLoaderCanvas->activeSelf());
  ASSERT_TRUE(service.consentPopUpPortrait);
  EXPECT_FALSE(service.consentPopUpPortrait->activeSelf()) << "answered on an earlier run";

  service.ShowMessagePopUp("Title", "Message");
  auto* panel = service.zdMessagePanel->GetComponent<ZDMessagePanel>();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->text_title->text, "Title");
  EXPECT_EQ(panel->text_message->text, "Message");
  panel->Button_OkayClicked();
  EXPECT_FALSE(service.zdMessagePanel->activeSelf());
}

TEST_F(ZDUtilitiesScene, TheSceneOwnsTheStudioAddressThePrivacyLinksAndTheTestDevices) {
  std::ifstream file(std::string(GRILLORY_SOURCE_DIR) + "/assets/scenes/game/ZDUtilities.json");
  // The settings are read by position: first node, second component. The type check that follows
  // catches a reordered scene file before wrong settings are compared.
  const nlohmann::json settings = nlohmann::json::parse(file)["nodes"][0]["components"][1];
  ASSERT_EQ(settings["type"], "ZDUtilities");
  EXPECT_TRUE(
      std::regex_match(settings["baseUrl"].get<std::string>(), std::regex("https://[^/]+/(.*/)?GSrvrsControl/")));

  StartGame();
  ZDUtilities& service = *ZDUtilities::Instance();
  EXPECT_EQ(service.privacyPolicyLinks.size(), 7u);
  // Searching backwards from position 0 can only match at the very start, so 0 means the prefix is
  // there and anything else fails.
  for (const PrivacyPolicyLink& link : service.privacyPolicyLinks)
    EXPECT_EQ(link.url.rfind("https://", 0), 0u) << link.domain;
  int upper = 0, lower = 0;
  // Each match adds 1 to its count. An id of digits alone would match both patterns and raise both
  // counts, so 4 and 3 out of 7 hold only while the ids contain letters of one case.
  for (const std::string& id : service.builtInTestDeviceIds) {
    upper += std::regex_match(id, std::regex("[0-9A-F]{32}"));
    lower += std::regex_match(id, std::regex("[0-9a-f]{32}"));
  }
  EXPECT_EQ(service.builtInTestDeviceIds.size(), 7u);
  EXPECT_EQ(upper, 4);
  EXPECT_EQ(lower, 3);
}

}  // namespace
