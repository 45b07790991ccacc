// The application on the headless backend with scenes of its own: a broken scene runs
// nothing, the game's quit ends the loop with what it wrote saved, focus changes reach the
// behaviours as pauses, the frame clock is exactly 1/fps, and the house adverts come from the
// studio address of the scene's library.
#include "app/Application.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <stdexcept>
#include <thread>

#include "StudioServer.h"
#include "TempDirectory.h"
#include "app/DataDirectory.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/ads/MediationSdk.h"
#include "platform/audio/Mixer.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/sqlite/OtherProgram.h"
#include "platform/backend/sqlite/SqlitePreferenceStore.h"
#include "platform/graphics/Screen.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"

namespace {

// Counts frames and pauses, writes a preference every frame and quits after `quitAfter`.
class AppProbe : public Behaviour {
  GRILLORY_BEHAVIOUR(AppProbe)

 public:
  // Static, so the tally can still be read after the application and its scene are gone, as the
  // quit test does once its inner block has closed.
  static inline int updates = 0;
  static inline std::vector<bool> pauses;
  // The count starts at 1, so -1 matches no frame: a probe whose scene leaves the field out does
  // not end the loop by itself.
  int quitAfter = -1;

  // The static tallies outlive a run, so waking clears what an earlier test left. The numbers a
  // test reads belong to the last probe that woke.
  void Awake() override {
    updates = 0;
    pauses.clear();
  }
  void Update() override {
    // The count is raised first and the new value stored, so after frame 5 the preference holds 5.
    // The write also comes before the quit check below; the other way round, it would follow the
    // quit request.
    PlayerPrefs::SetInt("Frames", ++updates);
    if (updates == quitAfter) ApplicationServices::Quit();
  }
  void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
};

// Starts the mediation and asks it for an interstitial at its first frame.
class AdProbe : public Behaviour {
  GRILLORY_BEHAVIOUR(AdProbe)

 public:
  void Start() override {
    MediationSdk::Current().Init("probe");
    MediationSdk::Current().LoadInterstitial();
  }
};

}  // namespace

GRILLORY_REGISTER(AppProbe, Behaviour) { type.Field("quitAfter", &AppProbe::quitAfter); }
GRILLORY_REGISTER(AdProbe, Behaviour) {}

namespace {

class ApplicationTest : public ::testing::Test {
 protected:
  // A run changes the process-wide resources root and screen size: give them back.
  void TearDown() override {
    Resources::Install(GRILLORY_ASSET_DIR);
    Screen::SetSize(720, 1280);
  }

  // The folders are made on demand. Writing a name a second time replaces the file, because the
  // stream truncates it on opening.
  void WriteScene(const std::string& name, const std::string& text) {
    std::filesystem::create_directories(dir.Path() / "assets/scenes");
    std::ofstream(dir.Path() / "assets/scenes" / (name + ".json")) << text;
  }
  // The data folder is only named here, not created. A test that needs a preference file before
  // the start makes one by opening and closing a store on it.
  ApplicationSettings Settings(const std::string& scene) {
    return {dir.Path() / "assets", dir.Path() / "data", scene, 1};
  }

  TempDirectory dir;
  // The second argument is the frame rate: at 50 each frame lasts 1/50 = 0.02 s, the step the
  // clock test expects. The 72 by 128 size is deliberately unlike the 720 by 1280 that TearDown
  // restores.
  HeadlessBackend backend{{72, 128}, 50};
};

TEST_F(ApplicationTest, ABrokenSceneNamesItsProblemAndRunsNothing) {
  WriteScene("broken", R"({"nodes": [{"name": "Probe", "components": [{"type": "AppProbe", "quitAfter": "soon"}]}]})");
  // Two ways to fail: a file whose field has the wrong type, and a scene with no file at all. Both
  // use the same backend, so the poll count after the loop covers both attempts.
  for (const auto& [scene, message] :
       {std::pair{"broken", "broken.json: node 'Probe': AppProbe.quitAfter: expected an integer"},
        std::pair{"absent", "no scene 'absent'"}}) {
    Application application(backend);
    std::vector<std::string> errors;
    EXPECT_FALSE(application.Start(Settings(scene), errors));
    ASSERT_EQ(errors.size(), 1u);
    // Only a fragment is compared, which leaves room for other text around it, such as the folder
    // in front of the file name.
    EXPECT_NE(errors[0].find(message), std::string::npos) << errors[0];
  }
  EXPECT_EQ(backend.framesPolled(), 0);
}

TEST_F(ApplicationTest, TheGamesQuitEndsTheLoopWithEveryWriteSaved) {
  WriteScene("quits", R"({"nodes": [{"name": "Probe", "components": [{"type": "AppProbe", "quitAfter": 5}]}]})");
  {
    Application application(backend);
    std::vector<std::string> errors;
    ASSERT_TRUE(application.Start(Settings("quits"), errors)) << ::testing::PrintToString(errors);
    application.Run();
    EXPECT_TRUE(application.quitRequested());
  }
  EXPECT_EQ(AppProbe::updates, 5);
  EXPECT_EQ(backend.framesPolled(), 5);
  EXPECT_THROW(PlayerPrefs::GetInt("Frames"), std::logic_error) << "the run's store went with it; none stands in";
  SqlitePreferenceStore reopened(PreferenceFile(dir.Path() / "data"));
  EXPECT_TRUE(reopened.IsPersistent());
  EXPECT_EQ(reopened.GetInt("Frames", 0), 5);
}

// Another program holds the preference file while the game starts and plays: the game plays
// on with its values, says so once, and writes everything once the file is free.
TEST_F(ApplicationTest, ALockedPreferenceFileDelaysSavingButLosesNothing) {
  WriteScene("plain", R"({"nodes": [{"name": "Probe", "components": [{"type": "AppProbe"}]}]})");
  const std::filesystem::path file = PreferenceFile(dir.Path() / "data");
  { SqlitePreferenceStore created(file); }
  LogCapture log;
  {
    // The optional lets the test drop and retake the lock between frames with reset and emplace.
    // It is locked before Start, so the application meets a file it cannot write from the
    // beginning.
    std::optional<OtherProgram> other(std::in_place, file, OtherProgram::Holds::WriteLock);
    Application application(backend);
    std::vector<std::string> errors;
    ASSERT_TRUE(application.Start(Settings("plain"), errors));
    // Writes 1 to 10 under one key while the lock keeps them out of the file, so the read that
    // follows has to be answered from memory.
    for (int i = 0; i < 10; ++i) application.Frame();
    EXPECT_EQ(PlayerPrefs::GetInt("Frames"), 10) << "the game reads what it wrote";
    other.reset();
    // With the lock gone, these frames bring the count to 10 + 3 = 13. A second store then reads
    // the file while the application is still alive, which shows that saving does not wait for the
    // end.
    for (int i = 0; i < 3; ++i) application.Frame();
    EXPECT_EQ(SqlitePreferenceStore(file).GetInt("Frames", 0), 13) << "stored while the game runs";
    other.emplace(file, OtherProgram::Holds::WriteLock);
    // Frame 14 writes under a new lock, which is dropped before the application is destroyed. The
    // end of the block is thus the latest point at which 14 can still be saved.
    application.Frame();
    other.reset();
  }
  EXPECT_EQ(SqlitePreferenceStore(file).GetInt("Frames", 0), 14);
  int waits = 0;
  // The comparison is a bool and adds 1 for a line that holds the text, 0 otherwise. Two are
  // expected: one for the lock held through the first ten frames, one for the lock around frame
  // 14.
  for (const LogCapture::Line& line : log.Lines()) waits += line.text.find("saving waits") != std::string::npos;
  EXPECT_EQ(waits, 2) << "once for each stretch of waiting";
  EXPECT_TRUE(log.Contains(LogLevel::Info, "the changes that waited are saved"));
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(ApplicationTest, ALockHeldPastTheEndNamesWhatCouldNotBeSaved) {
  WriteScene("plain", R"({"nodes": [{"name": "Probe", "components": [{"type": "AppProbe"}]}]})");
  const std::filesystem::path file = PreferenceFile(dir.Path() / "data");
  { SqlitePreferenceStore created(file); }
  LogCapture log;
  OtherProgram other(file, OtherProgram::Holds::WriteLock);
  {
    Application application(backend);
    std::vector<std::string> errors;
    ASSERT_TRUE(application.Start(Settings("plain"), errors));
    application.Frame();
    application.Shutdown();
    EXPECT_TRUE(application.lostChanges()) << "the run must not end as a success";
  }
  EXPECT_TRUE(log.Contains(LogLevel::Error, "could not save \"Frames\" before the end of the run"))
      << log.Lines().back().text;
}

// Another program holds the whole preference file through the start and the first frames: the
// game plays on in memory and, once the file is free, keeps its session there, over the saved
// values. The file is let go between two frames, so no clock decides where.
TEST_F(ApplicationTest, AFileHeldAtTheStartKeepsTheSession) {
  WriteScene("plain", R"({"nodes": [{"name": "Probe", "components": [{"type": "AppProbe"}]}]})");
  const std::filesystem::path file = PreferenceFile(dir.Path() / "data");
  {
    SqlitePreferenceStore saved(file);
    saved.SetInt("TotalDaysCount", 6);
  }
  LogCapture log;
  OtherProgram other(file, OtherProgram::Holds::Exclusive);
  int frames = 0;
  {
    Application application(backend);
    std::vector<std::string> errors;
    ASSERT_TRUE(application.Start(Settings("plain"), errors));
    for (; frames < 10; ++frames) application.Frame();
    EXPECT_EQ(PlayerPrefs::GetInt("TotalDaysCount"), 0) << "the held file is not read";
    other.Release();
    for (; frames < 20; ++frames) application.Frame();
    EXPECT_EQ(PlayerPrefs::GetInt("TotalDaysCount"), 6) << "the saved game is back once the file is free";
    application.Shutdown();
    EXPECT_FALSE(application.lostChanges());
  }
  SqlitePreferenceStore after(file);
  EXPECT_EQ(after.GetInt("Frames", 0), frames);
  EXPECT_EQ(after.GetInt("TotalDaysCount", 0), 6);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "is free again"));
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(ApplicationTest, FocusChangesPauseAndResumeOnceEachAndTheWindowCloseQuits) {
  WriteScene("plain", R"({"nodes": [{"name": "Probe", "components": [{"type": "AppProbe"}]}]})");
  Application application(backend);
  std::vector<std::string> errors;
  ASSERT_TRUE(application.Start(Settings("plain"), errors));
  backend.Inject({InputEventKind::FocusLost});
  // A second loss without a gain in between must not reach the behaviours. If it did, the list
  // compared below would be true, true, false.
  backend.Inject({InputEventKind::FocusLost});
  application.Frame();
  backend.Inject({InputEventKind::FocusGained});
  application.Frame();
  EXPECT_EQ(AppProbe::pauses, (std::vector<bool>{true, false}));
  // Checked before the Quit event goes in, so the change seen afterwards can only come from that
  // event and not from the loss of focus.
  EXPECT_FALSE(application.quitRequested());
  backend.Inject({InputEventKind::Quit});
  application.Frame();
  EXPECT_TRUE(application.quitRequested());
}

// A scripted clock keeps counting frames while the player is away; the game's clock must not.
TEST_F(ApplicationTest, TheClockStandsStillAndTheSoundIsSilentWhileThePlayerIsAway) {
  WriteScene("plain", R"({"nodes": []})");
  Application application(backend);
  std::vector<std::string> errors;
  ASSERT_TRUE(application.Start(Settings("plain"), errors));
  for (int i = 0; i < 5; ++i) application.Frame();
  const double before = Time::unscaledTime(), gameTime = Time::time();
  backend.Inject({InputEventKind::FocusLost});
  for (int i = 0; i < 100; ++i) application.Frame();
  EXPECT_EQ(Time::unscaledTime(), before) << "two seconds away took no game time";
  EXPECT_EQ(Time::time(), gameTime);
  EXPECT_TRUE(Mixer::Shared().away());
  backend.Inject({InputEventKind::FocusGained});
  application.Frame();
  EXPECT_EQ(Time::unscaledTime(), before) << "the frame of the return starts from where the game stood";
  EXPECT_FALSE(Mixer::Shared().away());
  application.Frame();
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.02f);

  // Away and back between two frames (a page hidden runs no frames): no time either.
  const double later = Time::unscaledTime();
  backend.Inject({InputEventKind::FocusLost});
  backend.Inject({InputEventKind::FocusGained});
  application.Frame();
  EXPECT_EQ(Time::unscaledTime(), later);
}

// An empty scene is enough, since the clock moves with the frames and not with what the scene
// holds.
TEST_F(ApplicationTest, EachHeadlessFrameAdvancesTheClockByExactlyOneFrame) {
  WriteScene("plain", R"({"nodes": []})");
  Application application(backend);
  std::vector<std::string> errors;
  ASSERT_TRUE(application.Start(Settings("plain"), errors));
  for (int i = 0; i < 50; ++i) {
    application.Frame();
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.02f);
  }
  // Fifty steps of 0.02 s make one second. The tolerance leaves room for the rounding that adds up
  // over the steps.
  EXPECT_NEAR(Time::unscaledTime(), 1.0, 1e-6);
  EXPECT_EQ(backend.LastFrame().Width(), 72) << "every frame is presented at the backend's size";
}

TEST_F(ApplicationTest, HeadlessRunsReportThePlatformAndOnlyLogAddresses) {
  LogCapture log;
  WriteScene("plain", R"({"nodes": []})");
  Application application(backend);
  std::vector<std::string> errors;
  ASSERT_TRUE(application.Start(Settings("plain"), errors)) << ::testing::PrintToString(errors);
  EXPECT_EQ(ApplicationServices::platform(), "Headless");
  ApplicationServices::OpenURL("market://details?id=x y; rm -rf /");
  EXPECT_TRUE(log.Contains(LogLevel::Info, "OpenURL market://details?id=x y; rm -rf /"));
}

TEST_F(ApplicationTest, TheHouseAdvertsComeFromTheStudioAddressTheScenesLibraryHolds) {
  StudioServer server;
  server.Promo("HouseAds", "interstitial.png", "not a picture");
  WriteScene("library", R"({"nodes": [{"name": "ZDUtilities", "components": [{"type": "ZDUtilities", "baseUrl": ")" +
                            server.baseUrl() + R"("}, {"type": "AdProbe"}]}]})");
  Application application(backend);
  std::vector<std::string> errors;
  ASSERT_TRUE(application.Start(Settings("library"), errors)) << ::testing::PrintToString(errors);
  const std::string asked = "GET /GSrvrsControl/ADN/HouseAds/interstitial.png";
  // The request goes out on the transfer thread: frames run until the server has logged it.
  for (int frame = 0; frame < 1000 && server.Log().find(asked) == std::string::npos; ++frame) {
    application.Frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_NE(server.Log().find(asked), std::string::npos) << server.Log();
}

}  // namespace
