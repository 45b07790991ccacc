// The player is told once, on screen, when the game cannot keep its progress: a data folder
// that cannot be written, a save file another program holds; a writable folder shows nothing.
// The program plays headless on the folder, and its scene dumps show the notice.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/DataDirectory.h"
#include "platform/backend/sqlite/OtherProgram.h"
#include "scenarios/Scenario.h"

namespace {

constexpr const char* kCard = "ProgressNotice/Card";
// The exit status of the wrapper when this machine cannot mount the folder read-only.
constexpr int kCannotMount = 77;

class ProgressNoticeScenario : public ScenarioTest {
 protected:
  // Plays `script` with the data folder read-only: by its permissions for a user, by a
  // read-only mount of its own for root (whom permissions do not stop).
  GrilloryProcess::Result PlayReadOnly(const std::string& script) {
    namespace fs = std::filesystem;
    if (geteuid() != 0) {
      fs::permissions(DataDir(), fs::perms::owner_read | fs::perms::owner_exec);
      GrilloryProcess::Result result = Play(script, {"--headless", "--set", kOfflineStudio});
      fs::permissions(DataDir(), fs::perms::owner_all);
      return result;
    }
    std::ofstream(File("script.txt")) << script;
    const std::string mountThenPlay =
        "mount --bind -o ro \"$1\" \"$1\" || exit " + std::to_string(kCannotMount) + "; shift; exec \"$@\"";
    return GrilloryProcess::Run({"-m", "sh", "-c", mountThenPlay, "sh", DataDir(), GRILLORY_BINARY, "--headless",
                                 "--set", kOfflineStudio, "--data-dir", DataDir(), "--script", File("script.txt")},
                                "", "/usr/bin/unshare");
  }
};

TEST_F(ProgressNoticeScenario, ASaveThatCannotBeKeptIsShownOnceAndDismissed) {
  using Player = std::function<GrilloryProcess::Result(const std::string& script)>;
  const Player plain = [&](const std::string& script) { return Play(script, {"--headless", "--set", kOfflineStudio}); };
  struct Case {
    const char* name;
    Player play;
    // The notice's first line, or none when the progress is kept.
    std::optional<std::string> cause;
    // A run whose changes wait for the file at its end fails.
    int status;
  };
  const Case cases[] = {
      {"a save file another program holds",
       [&](const std::string& script) {
         OtherProgram other(PreferenceFile(DataDir()), OtherProgram::Holds::WriteLock);
         return plain(script);
       },
       "Another program is holding the save file.", 1},
      {"a writable data folder", plain, std::nullopt, 0},
      // Last, since a machine that cannot mount skips the rest.
      {"a read-only data folder", [&](const std::string& script) { return PlayReadOnly(script); },
       "The save file cannot be written.", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string dismiss = "tapnode ProgressNotice/Card/OkBtn\nwait 1\ndump " + File("dismissed.json") + "\n";
    const std::string script = "wait 0.5\ndump " + File("shown.json") + "\n" + (c.cause ? dismiss : "") + "quit\n";
    std::filesystem::remove_all(DataDir());
    AnsweredBefore();
    const GrilloryProcess::Result run = c.play(script);
    if (run.status == kCannotMount) GTEST_SKIP() << "this machine cannot mount a folder read-only: " << run.err;
    ASSERT_EQ(run.status, c.status) << run.err;

    const auto shown = ReadDump("shown.json")["nodes"];
    if (!c.cause) {
      EXPECT_FALSE(shown[kCard]["active"].get<bool>());
      continue;
    }
    ASSERT_TRUE(shown[kCard]["active"].get<bool>()) << run.err;
    const std::string message = shown[std::string(kCard) + "/Message"]["text"];
    EXPECT_EQ(message.substr(0, message.find('\n')), *c.cause);
    EXPECT_TRUE(shown["UIRoot/Camera/MainMenu"]["active"].get<bool>()) << "the game plays on under the notice";
    // The store still cannot keep anything, and the notice stays away once dismissed.
    EXPECT_FALSE(ReadDump("dismissed.json")["nodes"][kCard]["active"].get<bool>());
    // Beside the log line that names the problem.
    EXPECT_NE(run.err.find("preferences: "), std::string::npos) << run.err;
  }
}

}  // namespace
