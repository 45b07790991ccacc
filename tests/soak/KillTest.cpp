// The game killed at random moments: a forked child plays the real game scene headless
// (random taps at 60 frames a second) and writes a counter every frame, telling the parent
// each value once the write has returned; the parent kills it with SIGKILL at a random
// moment, then reopens the preference file. Every acknowledged value must be there (the
// counter at least the last one acknowledged), with every key the game had written, and
// the file must open as it is, never set aside as damaged.
//
// Also the long run: the same play for GRILLORY_SOAK_FRAMES frames in this process, with
// the resident memory at start and end printed; the end may not exceed the start by more
// than a tenth. `make test` runs a few kills (two in the sanitizer build) and skips the long
// run; `make soak` runs GRILLORY_KILLS kills and the long run.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include "TempDirectory.h"
#include "app/AllocatorSetting.h"
#include "app/Application.h"
#include "app/DataDirectory.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/sqlite/SqlitePreferenceStore.h"
#include "platform/resources/Resources.h"

namespace {

constexpr int kWidth = 360;
constexpr int kHeight = 640;
constexpr const char* kCounter = "KillTestCounter";
// The sanitizer build starts the game far more slowly: fewer kills keep the test in its time.
#if defined(__SANITIZE_ADDRESS__)
constexpr long kDefaultKills = 2;
#else
constexpr long kDefaultKills = 5;
#endif

long EnvironmentNumber(const char* name, long fallback) {
  const char* text = std::getenv(name);
  return text && *text ? std::strtol(text, nullptr, 10) : fallback;
}

// Resident memory of this process in kB.
long ResidentKilobytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// The game as a player meets it: a tap somewhere on the screen every few frames (never the
// back key, which would end the run at the main menu).
class RandomPlayer {
 public:
  RandomPlayer(HeadlessBackend& backend, std::uint32_t seed) : backend(backend), random(seed) {}

  void BeforeFrame(long frame) {
    if (frame % 7 == 0) {
      const float x = std::uniform_real_distribution<float>(0, kWidth - 1)(random);
      const float y = std::uniform_real_distribution<float>(0, kHeight - 1)(random);
      backend.Inject({InputEventKind::PointerDown, x, y});
      last = {x, y};
    } else if (frame % 7 == 1) {
      backend.Inject({InputEventKind::PointerUp, last.x, last.y});
    }
  }

 private:
  struct Point {
    float x = 0, y = 0;
  };
  HeadlessBackend& backend;
  std::mt19937 random;
  Point last;
};

ApplicationSettings GameSettings(const std::filesystem::path& dataDir, std::uint32_t seed) {
  return {GRILLORY_ASSET_DIR, dataDir, "game", seed};
}

bool GameSceneBuilt() {
  return std::filesystem::exists(std::filesystem::path(GRILLORY_ASSET_DIR) / "scenes/game.json");
}

// The child: plays and writes until it is killed; never returns.
[[noreturn]] void PlayAndAcknowledge(const std::filesystem::path& dataDir, int acknowledgements, std::uint32_t seed) {
  Log::SetConsoleEnabled(false);
  HeadlessBackend backend({kWidth, kHeight}, 60);
  Application application(backend);
  std::vector<std::string> errors;
  if (!application.Start(GameSettings(dataDir, seed), errors)) _exit(3);
  RandomPlayer player(backend, seed);
  int counter = PlayerPrefs::GetInt(kCounter, 0);
  for (long frame = 0;; ++frame) {
    player.BeforeFrame(frame);
    if (!application.quitRequested()) application.Frame();
    PlayerPrefs::SetInt(kCounter, ++counter);
    if (write(acknowledgements, &counter, sizeof counter) != sizeof counter) _exit(4);
  }
}

using Clock = std::chrono::steady_clock;

// Reads acknowledgements until `deadline` (or the first one, when `untilFirst`); false when
// the child closed its end.
bool ReadAcknowledgements(int channel, Clock::time_point deadline, bool untilFirst, int& acknowledged) {
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return true;
    pollfd ready{channel, POLLIN, 0};
    if (poll(&ready, 1, static_cast<int>(left)) <= 0) return true;
    int value = 0;
    if (read(channel, &value, sizeof value) != sizeof value) return false;
    acknowledged = value;
    if (untilFirst) return true;
  }
}

TEST(KillTest, EveryAcknowledgedValueSurvivesASigkill) {
  if (!GameSceneBuilt()) GTEST_SKIP() << "the game scene is not built";
  const long kills = EnvironmentNumber("GRILLORY_KILLS", kDefaultKills);
  TempDirectory dir;
  const std::filesystem::path dataDir = dir.Path() / "data";
  std::mt19937 random(20261223);
  int acknowledged = 0;
  long duringStartUp = 0;
  std::chrono::milliseconds startUp{0};
  std::vector<std::string> keysBefore;
  for (long round = 0; round < kills; ++round) {
    int channel[2];
    ASSERT_EQ(pipe(channel), 0);
    const auto started = Clock::now();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(channel[0]);
      PlayAndAcknowledge(dataDir, channel[1], static_cast<std::uint32_t>(round + 1));
    }
    close(channel[1]);
    // Every fourth kill (after the first, which measures it) lands during start-up, when the
    // game writes its first values; the others up to 0.4 s into play.
    const bool inStartUp = round > 0 && round % 4 == 0;
    if (inStartUp) {
      ++duringStartUp;
      const auto at = std::chrono::milliseconds(std::uniform_int_distribution<long>(0, startUp.count())(random));
      ReadAcknowledgements(channel[0], started + at, false, acknowledged);
    } else {
      ReadAcknowledgements(channel[0], started + std::chrono::seconds(60), true, acknowledged);
      if (round == 0) startUp = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started);
      const auto playFor = std::chrono::milliseconds(std::uniform_int_distribution<int>(0, 400)(random));
      ReadAcknowledgements(channel[0], Clock::now() + playFor, false, acknowledged);
    }
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // Whatever the child acknowledged before it died is still in the pipe.
    ReadAcknowledgements(channel[0], Clock::now() + std::chrono::milliseconds(50), false, acknowledged);
    close(channel[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself with status " << WEXITSTATUS(status);

    std::vector<std::string> warnings;
    SqlitePreferenceStore store(PreferenceFile(dataDir), [&](const std::string& text) { warnings.push_back(text); });
    EXPECT_TRUE(warnings.empty()) << "kill " << round << ": " << warnings.front();
    EXPECT_GE(store.GetInt(kCounter, -1), acknowledged) << "kill " << round;
    std::vector<std::string> keys;
    for (const PreferenceStore::Entry& entry : store.List()) keys.push_back(entry.key);
    for (const std::string& key : keysBefore)
      EXPECT_NE(std::find(keys.begin(), keys.end(), key), keys.end()) << "kill " << round << " lost " << key;
    keysBefore = keys;
  }
  std::printf("kill test: %ld kills (%ld during start-up), last acknowledged counter %d, %zu keys, every value kept\n",
              kills, duringStartUp, acknowledged, keysBefore.size());
}

TEST(Soak, ALongPlayRunKeepsItsMemoryFlat) {
  const long frames = EnvironmentNumber("GRILLORY_SOAK_FRAMES", 0);
  if (frames <= 0) GTEST_SKIP() << "set GRILLORY_SOAK_FRAMES (make soak does)";
  if (!GameSceneBuilt()) GTEST_SKIP() << "the game scene is not built";
  ApplyAllocatorSetting();  // as the program does, so the figures are the program's
  LogCapture quiet;
  TempDirectory dir;
  HeadlessBackend backend({kWidth, kHeight}, 60);
  long startKilobytes = 0;
  long endKilobytes = 0;
  // The resident memory after warm-up, at every tenth of the run and at its last frame,
  // while the game still runs.
  std::string samples;
  {
    Application application(backend);
    std::vector<std::string> errors;
    ASSERT_TRUE(application.Start(GameSettings(dir.Path() / "data", 7), errors));
    RandomPlayer player(backend, 7);
    const long warmUp = std::min(frames / 10, 3600L);
    const long every = std::max(frames / 10, 1L);
    for (long frame = 0; frame < frames && !application.quitRequested(); ++frame) {
      if (frame == warmUp) startKilobytes = ResidentKilobytes();
      if (frame >= warmUp && (frame % every == 0 || frame == frames - 1))
        samples += " " + std::to_string(ResidentKilobytes());
      player.BeforeFrame(frame);
      application.Frame();
    }
    endKilobytes = ResidentKilobytes();
    EXPECT_FALSE(application.quitRequested()) << "the run ended early";
  }
  std::printf(
      "soak: %ld frames (%.1f minutes of game time), resident memory %ld kB after warm-up, %ld kB at the end\n"
      "soak: resident memory along the run (kB):%s\n",
      frames, frames / 3600.0, startKilobytes, endKilobytes, samples.c_str());
  EXPECT_LE(endKilobytes, startKilobytes + startKilobytes / 10);
}

}  // namespace
