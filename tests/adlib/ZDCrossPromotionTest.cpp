// The banner promotion against the real studio server on loopback: the image fetched after
// the configuration, the 4-second wait, the placement (with the lower-case fallback), the
// screens showing and hiding it (consistent or not), the store click-through, and the names
// and bodies from the server that must leave the banner without a picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "AdLibFixture.h"
#include "StudioServer.h"
#include "adlib/ZDCrossPromoBannerCanvasScript.h"
#include "platform/backend/curl/CurlHttpClient.h"
#include "platform/ui/RawImage.h"

namespace {

// The strings serve both as node names under the canvas and as values for the configuration's
// crossPromoAdType, so a spelling changed here must change in both uses. ActivePlacements reports
// in this order.
const char* const kPlacements[] = {"BannerTopLeft",    "BannerTop",    "BannerTopRight",
                                   "BannerLeft",       "BannerCenter", "BannerRight",
                                   "BannerBottomLeft", "BannerBottom", "BannerBottomRight"};

// A picture of the game's own art, as the build rasterised it.
std::string GameArt() {
  // Binary mode keeps the PNG bytes untranslated. A file that cannot be opened gives an empty
  // string rather than an error, so a wrong asset directory shows up only later, as a banner
  // without its picture.
  std::ifstream file(std::string(GRILLORY_ASSET_DIR) + "/items/3.png", std::ios::binary);
  std::stringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

// The placement and image name go into the XML unescaped, which lets a case put a raw tab or a
// path there; a name holding < or & would break the document itself.
std::string Document(const std::string& placement, int consistent, const std::string& image = "pp_banner.png") {
  return "<AdNetwork><interstitialRateGameOver>5</interstitialRateGameOver><showCrossPromo>1</showCrossPromo>"
         "<crossPromoAdType>" +
         placement +
         "</crossPromoAdType><crossPromoGameName>Pancake Party</crossPromoGameName>"
         "<crossPromoGameBundle>com.wexly.pp</crossPromoGameBundle><crossPromoGameIOSID>42</crossPromoGameIOSID>"
         "<isConsistent>" +
         std::to_string(consistent) +
         "</isConsistent>"
         "<crossPromoBannerImageName>" +
         image +
         "</crossPromoBannerImageName>"
         "<promoVideoName>pp.mp4</promoVideoName></AdNetwork>";
}

class ZDCrossPromotionTest : public AdLibFixture {
 protected:
  // The members are built before this body runs, so the client is complete when Http gets it.
  ZDCrossPromotionTest() { Http::Install(&client); }
  // The body runs before the members are destroyed: Http is pointed back at the offline client
  // while this one still exists, and the finished transfers are handed over while the scene and
  // service are still there to receive them.
  ~ZDCrossPromotionTest() override {
    Http::Install(&run.offline);
    Http::DeliverFinished();
  }

  // A returning player's service whose banner canvas has the nine placements, each with a raw image.
  ZDUtilities& StartService(AndroidTarget target = AndroidTarget::GooglePlay) {
    // Stored before the service is added, so that its start-up already finds the consent answer.
    PlayerPrefs::SetInt("USERCONSENT", 1);
    Node* root = scene.CreateNode("ZDUtilities");
    canvas = scene.CreateNode("ZDCrossPromoBannerCanvas", root);
    // The canvas starts off, and the consistent-banner test depends on it: a canvas seen on later
    // was switched on by the service.
    canvas->SetActive(false);
    for (const char* name : kPlacements) {
      Node* placement = scene.CreateNode(name, canvas);
      // Off from the start, so that ActivePlacements names only what the service has switched on.
      placement->SetActive(false);
      placement->AddComponent<RawImage>();
    }
    Node* video = scene.CreateNode("ZDCrossPromoVideoCanvas", root);
    scene.CreateNode("CrossPromoVideoHolder", video);
    scene.CreateNode("CrossPromoVideoPlayer", video);
    scene.CreateNode("ZDSocialShareCanvas", root);
    return AddService(*root, [&](ZDUtilities& service) {
      // The bundle must equal the one the tests give to server.Config, or the service would ask
      // for a configuration the server does not have.
      service.gameBundle = "com.wexlygames.grillory";
      service.baseUrl = server.baseUrl();
      service.androidTarget = target;
    });
  }

  // Past the 1-second start, with the configuration and then the image handed over.
  void ConfigurationAndImageArrive() {
    AdvanceTo(1.1);
    // Two rounds are needed because the image name is known only once the configuration has been
    // handed over. Step(0) runs a frame without moving the clock, so the transfers use up none of
    // the 4-second wait. When the image name is refused, the second round has nothing to wait for.
    // A failed ASSERT leaves only this helper, and the calling test goes on.
    for (int transfer = 0; transfer < 2; ++transfer) {
      ASSERT_TRUE(Http::WaitForAll(30));
      Step(0);
    }
  }

  // Nothing is checked before the dereference: StartService must have run, and the name must be
  // spelled as in kPlacements.
  RawImage& Placement(const std::string& name) { return *canvas->FindChild(name)->GetComponent<RawImage>(); }
  // activeSelf ignores the parent, so a placement counts as active even while the canvas is off;
  // the tests use this to tell the two switches apart.
  std::vector<std::string> ActivePlacements() const {
    std::vector<std::string> names;
    for (const char* name : kPlacements)
      if (canvas->FindChild(name)->activeSelf()) names.push_back(name);
    return names;
  }

  // Declared before the client, so the client is destroyed first and the server outlives it.
  StudioServer server;
  CurlHttpClient client;
  Node* canvas = nullptr;
};

TEST_F(ZDCrossPromotionTest, ABannerThatIsNotConsistentWaitsFourSecondsAndFollowsTheScreens) {
  server.Config("com.wexlygames.grillory", Document("BannerTop", 0));
  server.Promo("PromoImages", "pp_banner.png", GameArt());
  ZDUtilities& service = StartService();
  ConfigurationAndImageArrive();
  // Called with the picture there but the wait still running: the canvas goes on at once, while
  // the placements stay off.
  service.ShowCrossPromo();
  ASSERT_NE(service.crossPromoImage, nullptr);
  EXPECT_EQ(service.Games.at(0).Image, service.crossPromoImage);
  // The wait is measured from here; 3.9 and 4.1 seconds lie just on either side of its end.
  const double arrived = Time::unscaledTime();
  AdvanceTo(arrived + 3.9);
  EXPECT_TRUE(ActivePlacements().empty()) << "the banner waits 4 seconds";
  EXPECT_TRUE(canvas->activeSelf());

  AdvanceTo(arrived + 4.1);
  EXPECT_FALSE(canvas->activeSelf()) << "a banner that is not consistent waits for a screen to show it";
  EXPECT_EQ(ActivePlacements(), std::vector<std::string>{"BannerTop"});
  EXPECT_EQ(Placement("BannerTop").mainTexture, service.crossPromoImage);
  EXPECT_EQ(Placement("BannerBottom").mainTexture, nullptr);

  // With the wait over, showing and hiding switch the whole canvas, and the placement stays active
  // beneath it.
  service.ShowCrossPromo();
  EXPECT_TRUE(canvas->activeSelf());
  service.HideCrossPromo();
  EXPECT_FALSE(canvas->activeSelf());
}

TEST_F(ZDCrossPromotionTest, AConsistentBannerStaysUpOnceShown) {
  server.Config("com.wexlygames.grillory", Document("BannerTop", 1));
  server.Promo("PromoImages", "pp_banner.png", GameArt());
  ZDUtilities& service = StartService();
  ConfigurationAndImageArrive();
  // ShowCrossPromo has not been called yet, so the canvas is still off as StartService left it;
  // only the placement changes when the wait ends.
  AdvanceTo(Time::unscaledTime() + 4.1);
  EXPECT_FALSE(canvas->activeSelf()) << "a consistent banner keeps the canvas as it was";
  EXPECT_EQ(ActivePlacements(), std::vector<std::string>{"BannerTop"});
  service.ShowCrossPromo();
  service.HideCrossPromo();
  EXPECT_TRUE(canvas->activeSelf());
}

TEST_F(ZDCrossPromotionTest, APlacementNameInLowerCaseFallsBackToTheBottom) {
  // The name differs from a known one in case alone, so this also proves that the comparison is
  // case-sensitive.
  server.Config("com.wexlygames.grillory", Document("bannertop", 0));
  server.Promo("PromoImages", "pp_banner.png", GameArt());
  StartService();
  ConfigurationAndImageArrive();
  AdvanceTo(Time::unscaledTime() + 4.1);
  EXPECT_EQ(ActivePlacements(), std::vector<std::string>{"BannerBottom"});
}

TEST_F(ZDCrossPromotionTest, ABannerTapOpensThePromotedGamesStorePage) {
  struct Case {
    AndroidTarget target;
    std::string address;
  };
  for (const Case& c : {Case{AndroidTarget::GooglePlay, "market://details?id=com.wexly.pp"},
                        Case{AndroidTarget::Amazon, "amzn://apps/android?p=com.wexly.pp"}}) {
    // Made without StartService, so Games starts empty and no configuration is involved; both
    // click routes can be tried with nothing to promote.
    ZDUtilities& service = *scene.CreateNode("Service")->AddComponent<ZDUtilities>();
    service.androidTarget = c.target;
    ZDCrossPromoBannerCanvasScript& banner =
        *scene.CreateNode("Banner")->AddComponent<ZDCrossPromoBannerCanvasScript>();
    log.Clear();
    banner.BannerClicked();
    service.ItemClicked();
    EXPECT_TRUE(InfoLines().empty()) << "no promoted game, no store page";
    service.Games = {CrossPromoGame{.Name = "Pancake Party", .Bundle = "com.wexly.pp"}};
    log.Clear();
    banner.BannerClicked();
    EXPECT_EQ(InfoLines(), std::vector<std::string>{"OpenURL " + c.address});
    // Both nodes go before the next round; otherwise the Google Play service would still be in the
    // scene when the Amazon banner is tapped.
    scene.DestroyImmediate(&banner.node());
    scene.DestroyImmediate(&service.node());
  }
}

TEST_F(ZDCrossPromotionTest, ShowingBeforeAnyConfigurationShowsTheBareCanvas) {
  ZDUtilities& service = StartService();
  AdvanceTo(1.1);
  // Drops the start-up lines, so the exact comparison below sees only what ShowCrossPromo writes.
  // No transfer is waited for, so no configuration has been handed over.
  log.Clear();
  service.ShowCrossPromo();
  EXPECT_TRUE(canvas->activeSelf());
  EXPECT_TRUE(ActivePlacements().empty());
  EXPECT_EQ(InfoLines(), std::vector<std::string>{"setting banner canvas on"});
}

struct NoPictureCase {
  const char* name;
  std::string imageName, served;
  bool requested;  // whether the server sees the image asked for
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name instead of
// the raw bytes of the struct.
void PrintTo(const NoPictureCase& c, std::ostream* out) { *out << c.name; }

class ZDCrossPromotionNoPicture : public ZDCrossPromotionTest, public ::testing::WithParamInterface<NoPictureCase> {};

TEST_P(ZDCrossPromotionNoPicture, LeavesTheBannerEmptyAndTheGameGoesOn) {
  const NoPictureCase& c = GetParam();
  server.Config("com.wexlygames.grillory", Document("BannerTop", 1, c.imageName));
  // With no bytes to serve, the image is left unregistered, so a request for it would find
  // nothing.
  if (!c.served.empty()) server.Promo("PromoImages", c.imageName, c.served);
  ZDUtilities& service = StartService();
  ConfigurationAndImageArrive();
  // Ten seconds is well past the 4-second wait, so a banner that was merely late would be caught.
  AdvanceTo(Time::unscaledTime() + 10);
  EXPECT_EQ(service.crossPromoImage, nullptr);
  EXPECT_TRUE(ActivePlacements().empty());
  for (const char* name : kPlacements) EXPECT_EQ(Placement(name).mainTexture, nullptr);
  // The search is for any GET at all, so it relies on the configuration request not being logged
  // as one.
  EXPECT_EQ(server.Log().find("GET ") != std::string::npos, c.requested);
}

// The first eight names must be refused before a request is made; the last two are acceptable
// names whose answer is useless. The long name has 296 letters plus the 4 of ".png", 300 in all.
// The case names become test names, so they must be unique and hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, ZDCrossPromotionNoPicture,
    ::testing::Values(
        NoPictureCase{"PathOutsideTheFolder", "../secret.png", "", false},
        NoPictureCase{"SubDirectory", "sub/pp.png", "", false}, NoPictureCase{"BackslashPath", "..\\pp.png", "", false},
        NoPictureCase{"HiddenFile", ".pp.png", "", false}, NoPictureCase{"AbsolutePath", "/etc/passwd", "", false},
        NoPictureCase{"ControlCharacter", "pp\tbanner.png", "", false}, NoPictureCase{"Empty", "", "", false},
        NoPictureCase{"NameOf300Characters", std::string(296, 'p') + ".png", "", false},
        NoPictureCase{"BodyThatIsNoPicture", "pp_banner.png", "not a picture", true},
        NoPictureCase{"MissingImage", "absent.png", "", true}),
    [](const ::testing::TestParamInfo<NoPictureCase>& info) { return std::string(info.param.name); });

}  // namespace
