// The video promotion against the real studio server on loopback, with a promo video made
// from the game's art: the first run downloads and caches it, a later run plays the cached
// file without asking the server, and names or answers that must cache nothing.
#include <gtest/gtest.h>

#include <filesystem>

#include "AdLibFixture.h"
#include "PromoVideo.h"
#include "StudioServer.h"
#include "platform/FileSystem.h"
#include "platform/backend/curl/CurlHttpClient.h"
#include "platform/backend/ffmpeg/FfmpegVideoDecoder.h"
#include "platform/ui/UIText.h"
#include "platform/video/VideoPlayer.h"

namespace {

// Runs the ad library from configuration to playing video and checks what is left on disk, on the
// screen nodes and in the server's log. Each test first puts files on the server or in the data
// folder, then calls StartService with a Document naming the video; that order matters because
// StartService runs the whole fetch before it returns. The fixture swaps the run's offline client
// for a real one and keeps the data folder one level below the temporary directory, so that stray
// writes beside it can be seen.
std::string Document(const std::string& video, int consistent = 0) {
  return "<AdNetwork><interstitialRateGameOver>5</interstitialRateGameOver><showCrossPromo>1</showCrossPromo>"
         "<crossPromoAdType>Video</crossPromoAdType><crossPromoGameName>Pancake Party</crossPromoGameName>"
         "<crossPromoGameBundle>com.wexly.pp</crossPromoGameBundle><crossPromoGameIOSID>42</crossPromoGameIOSID>"
         "<isConsistent>" +
         std::to_string(consistent) +
         "</isConsistent>"
         "<crossPromoBannerImageName>pp.png</crossPromoBannerImageName>"
         "<promoVideoName>" +
         video + "</promoVideoName></AdNetwork>";
}

class ZDCrossPromoVideoTest : public AdLibFixture {
 protected:
  // The base fixture has already installed its offline client and its own folder, so these calls
  // override them. The data folder is created before it is installed, and it stays apart from
  // prefs.db, which lies one level up and would otherwise appear in DataFiles.
  ZDCrossPromoVideoTest() {
    Http::Install(&client);
    VideoPlayer::Install(&videos);
    std::filesystem::create_directories(dataDir());
    FileSystem::Install(dataDir());
  }
  // Runs before client and videos are destroyed, so neither port keeps a pointer to a dead member.
  // The offline client goes back because the base fixture still lives on for a while; the video
  // port returns to null, as TestRun installs no backend for it.
  ~ZDCrossPromoVideoTest() override {
    FileSystem::Install({});
    VideoPlayer::Install(nullptr);
    Http::Install(&run.offline);
    Http::DeliverFinished();
  }

  std::filesystem::path dataDir() const { return directory.Path() / "data"; }
  // Encodes the video once per test and reads the same file afterwards, so comparing a cached copy
  // with a second call to Video() compares the same bytes.
  std::string Video() const {
    const std::filesystem::path file = art.Path() / "promo.mp4";
    if (!std::filesystem::exists(file)) MakePromoVideo(file);
    return ReadBytes(file);
  }
  // Directory order is unspecified, so comparing the result with a list is only reliable for at
  // most one name.
  std::vector<std::string> DataFiles() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dataDir())) names.push_back(entry.path().filename());
    return names;
  }

  // A returning player's service with the video canvas (holder with its name label, player)
  // and one frame of the game's own, then past the start with the configuration and the video handed over.
  ZDUtilities& StartService(const std::string& document) {
    server.Config("com.wexlygames.grillory", document);
    PlayerPrefs::SetInt("USERCONSENT", 1);
    Node* root = scene.CreateNode("ZDUtilities");
    scene.CreateNode("ZDCrossPromoBannerCanvas", root)->SetActive(false);
    Node* canvas = scene.CreateNode("ZDCrossPromoVideoCanvas", root);
    holder = scene.CreateNode("CrossPromoVideoHolder", canvas);
    // Hidden from the start, so a holder found active later was activated by the code under test.
    holder->SetActive(false);
    scene.CreateNode("Text_Label_Name", holder)->AddComponent<UIText>();
    player = scene.CreateNode("CrossPromoVideoPlayer", canvas)->AddComponent<VideoPlayer>();
    scene.CreateNode("ZDSocialShareCanvas", root);
    custom = scene.CreateNode("CustomFrame");
    scene.CreateNode("Text_Label_Name", scene.CreateNode("Frame", custom))->AddComponent<UIText>();
    // The settings are filled in while the node is still inactive; the service wakes with its
    // bundle and server address in place.
    ZDUtilities& service = AddService(*root, [&](ZDUtilities& service) {
      service.gameBundle = "com.wexlygames.grillory";
      service.baseUrl = server.baseUrl();
      service.customVideoCrossPromoObjects = {custom};
    });
    // From 0 this takes 18 frames of 0.0625 s and ends at 1.125, as 17 frames reach only 1.0625.
    AdvanceTo(1.1);
    // One round for the configuration and one for the video, which can be requested only once the
    // configuration has named it. Step(0) runs a frame that hands over the finished transfer
    // without moving the clock.
    for (int transfer = 0; transfer < 2; ++transfer) {
      EXPECT_TRUE(Http::WaitForAll(30));
      Step(0);
    }
    return service;
  }
  static std::string Label(Node* parent) { return parent->FindChild("Text_Label_Name")->GetComponent<UIText>()->text; }

  TempDirectory art;
  StudioServer server;
  CurlHttpClient client;
  FfmpegVideoDecoderFactory videos;
  Node* holder = nullptr;
  Node* custom = nullptr;
  VideoPlayer* player = nullptr;
};

TEST_F(ZDCrossPromoVideoTest, TheFirstRunCachesTheVideoAndPlaysItInTheFrames) {
  server.Promo("PromoVideos", "pp.mp4", Video());
  ZDUtilities& service = StartService(Document("pp.mp4"));
  EXPECT_EQ(DataFiles(), std::vector<std::string>{"pp.mp4"}) << "no temporary file stays behind";
  EXPECT_EQ(ReadBytes(dataDir() / "pp.mp4"), Video());
  EXPECT_EQ(player->url, (dataDir() / "pp.mp4").string());
  EXPECT_EQ(Label(holder), "Pancake Party");
  // The custom frame's label sits one level deeper than the holder's: child 0 is the node "Frame",
  // which holds it.
  EXPECT_EQ(Label(custom->GetChild(0)), "Pancake Party");
  EXPECT_TRUE(custom->activeSelf());
  EXPECT_TRUE(player->isPlaying());
  EXPECT_FALSE(holder->activeSelf()) << "not consistent: the screens show it";
  service.ShowCrossPromo();
  EXPECT_TRUE(holder->activeSelf());
  service.HideCrossPromo();
  EXPECT_FALSE(holder->activeSelf());
}

TEST_F(ZDCrossPromoVideoTest, ACachedVideoIsNeverDownloadedAgain) {
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // service looks for it.
  std::ofstream(dataDir() / "pp.mp4", std::ios::binary) << Video();
  StartService(Document("pp.mp4", 1));
  // The configuration was requested too, so this check counts on that request not being logged as
  // a GET; a GET here means a video download.
  EXPECT_EQ(server.Log().find("GET "), std::string::npos) << server.Log();
  EXPECT_EQ(player->url, (dataDir() / "pp.mp4").string());
  EXPECT_TRUE(holder->activeSelf()) << "a consistent video is shown at once";
  EXPECT_TRUE(player->isPlaying());
}

// The longest name from the server is cached under its name; a link planted at the
// temporary name is removed, never written through, and said once.
TEST_F(ZDCrossPromoVideoTest, TheLongestNameIsCachedAndALinkAtTheTemporaryNameIsNotWrittenThrough) {
  // 196 + 4 = 200 characters, the longest name accepted. The temporary name adds a dot and
  // ".download", making 210, still within the 255 bytes a file name may have on common Linux file
  // systems.
  const std::string name = std::string(196, 'v') + ".mp4";
  server.Promo("PromoVideos", name, Video());
  const std::filesystem::path outside = directory.Path() / "outside";
  std::ofstream(outside) << "someone else's file";
  // The link's target lies outside the data folder, so a write through the link would change that
  // file's text, which is compared after the run.
  std::filesystem::create_symlink(outside, dataDir() / ("." + name + ".download"));
  StartService(Document(name));
  EXPECT_EQ(ReadBytes(outside), "someone else's file");
  EXPECT_EQ(DataFiles(), std::vector<std::string>{name});
  EXPECT_EQ(ReadBytes(dataDir() / name), Video());
  EXPECT_TRUE(player->isPlaying());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "a link stood at"));
}

// One way for a video to end up uncached. The flag requested tells a name refused before any
// transfer (false) from an answer that was asked for and then rejected (true).
struct NoCacheCase {
  const char* name;
  std::string videoName;
  std::string served;  // "VIDEO": the promo video; "": nothing
  bool cut, requested;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of the
// struct's raw bytes.
void PrintTo(const NoCacheCase& c, std::ostream* out) { *out << c.name; }

class ZDCrossPromoVideoNoCache : public ZDCrossPromoVideoTest, public ::testing::WithParamInterface<NoCacheCase> {};

TEST_P(ZDCrossPromoVideoNoCache, LeavesNothingALaterRunTakesForACachedVideo) {
  const NoCacheCase& c = GetParam();
  if (!c.served.empty()) server.Promo("PromoVideos", c.videoName, c.served == "VIDEO" ? Video() : c.served);
  if (c.cut) server.Promo("PromoVideos", c.videoName + ".cut", "");
  StartService(Document(c.videoName));
  EXPECT_TRUE(DataFiles().empty());
  // From the data folder, "../pp.mp4" resolves to exactly this path.
  EXPECT_FALSE(std::filesystem::exists(directory.Path() / "pp.mp4")) << "nothing is written beside the data directory";
  EXPECT_EQ(server.Log().find("GET ") != std::string::npos, c.requested);
  EXPECT_FALSE(player->isPlaying());
  // Applies to the names of 300 and 252 characters. The second would fit in 255 bytes by itself,
  // but its temporary name would need 262.
  if (c.videoName.size() > 200) {
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "characters long, more than the 200"));
  }
}

// The first five cases are refused by name, the last three fail after the request. Case names
// become part of the test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ZDCrossPromoVideoNoCache,
    ::testing::Values(NoCacheCase{"PathOutsideTheDirectory", "../pp.mp4", "VIDEO", false, false},
                      NoCacheCase{"AbsolutePath", "/tmp/pp.mp4", "", false, false},
                      NoCacheCase{"HiddenName", ".pp.mp4", "", false, false},
                      NoCacheCase{"NameOf300Characters", std::string(296, 'v') + ".mp4", "", false, false},
                      NoCacheCase{"NameOf252Characters", std::string(248, 'v') + ".mp4", "", false, false},
                      NoCacheCase{"InterruptedDownload", "pp.mp4", "VIDEO", true, true},
                      NoCacheCase{"BodyThatIsNoVideo", "pp.mp4", "this is no video at all", false, true},
                      NoCacheCase{"MissingOnTheServer", "absent.mp4", "", false, true}),
    [](const ::testing::TestParamInfo<NoCacheCase>& info) { return std::string(info.param.name); });

}  // namespace
