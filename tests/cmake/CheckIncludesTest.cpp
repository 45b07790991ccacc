// The include rules of the layers, run as the build runs them on sample files: game code that
// reaches a library, a backend or the application's wiring fails to build, and so does a studio
// library or canvas file that reaches the game, with the file and the include named; what each
// layer may see passes.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "TempDirectory.h"

// Writes a small probe source into a temporary directory, runs the CMake include check over it in
// a child process and judges the exit status and what was printed to standard error. A table of
// layer, file name and include drives the first test, one child per row. The second test puts
// several includes in one file to see which of them are reported. Both go through the same helper,
// which shares no state between calls.
extern char** environ;

namespace {
namespace fs = std::filesystem;

// The status stays -1 when the child could not be started or was ended by a signal, so it never
// reads as a pass.
struct Outcome {
  int status = -1;
  std::string messages;
};

// Runs the check of `layer`'s rules over one file holding `text`, as the build does.
Outcome Check(const std::string& layer, const std::string& fileName, const std::string& text) {
  TempDirectory dir;
  const fs::path file = dir.Path() / fileName;
  // The stream is a temporary, closed at the end of this statement, so the text is on disk before
  // the child reads it.
  std::ofstream(file) << text;
  const std::string errors = (dir.Path() / "errors").string();
  // CMake takes -D definitions into account only when they come before -P, so the script path
  // stays last.
  std::vector<std::string> words = {GRILLORY_CMAKE,
                                    "-DRULES=" GRILLORY_SOURCE_DIR "/cmake/includes/" + layer + ".cmake",
                                    "-DFILES=" + file.string(), "-P", GRILLORY_SOURCE_DIR "/cmake/CheckIncludes.cmake"};
  // These pointers lead into the strings of `words`, which must not grow or change until the spawn
  // is done; the null ends the list, as posix_spawn requires.
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Descriptor 2 of the child goes to a file, not a pipe, so long output cannot block it while the
  // parent waits.
  posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t child = -1;
  Outcome outcome;
  if (posix_spawn(&child, GRILLORY_CMAKE, &actions, nullptr, argv.data(), environ) == 0) {
    int raw = 0;
    waitpid(child, &raw, 0);
    outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }
  posix_spawn_file_actions_destroy(&actions);
  std::stringstream messages;
  messages << std::ifstream(errors).rdbuf();
  outcome.messages = messages.str();
  return outcome;
}

struct Case {
  const char* layer;
  const char* file;
  const char* include;
  bool allowed;
};

// The file name matters as well as the include: platform may use stb_image from a .cpp but not
// from a .h.
const Case kCases[] = {
    {"game", "Probe.cpp", "<sqlite3.h>", false},
    {"game", "Probe.h", "<SDL2/SDL.h>", false},
    {"game", "Probe.cpp", "<nlohmann/json.hpp>", false},
    {"game", "Probe.cpp", "<unistd.h>", false},
    {"game", "Probe.cpp", "\"platform/backend/sqlite/SqlitePreferenceStore.h\"", false},
    {"game", "Probe.cpp", "\"platform/backend/Backend.h\"", false},
    {"game", "Probe.cpp", "\"app/Application.h\"", false},
    {"game", "Probe.cpp", "\"sqlite3.h\"", false},
    {"game", "Probe.cpp", "<vector>", true},
    {"game", "Probe.h", "<experimental/coroutine>", true},
    {"game", "Probe.cpp", "\"platform/scene/Reflect.h\"", true},
    {"game", "Probe.cpp", "\"adlib/ZDUtilities.h\"", true},
    {"adlib", "Probe.cpp", "\"game/state/Player.h\"", false},
    {"adlib", "Probe.h", "\"game/screens/BasePanel.h\"", false},
    {"adlib", "Probe.cpp", "\"helpers/ColorUtils.h\"", false},
    {"adlib", "Probe.cpp", "\"canvas/EatingPaint.h\"", false},
    {"adlib", "Probe.cpp", "\"app/Application.h\"", false},
    {"adlib", "Probe.cpp", "\"platform/backend/housead/HouseAdNetwork.h\"", false},
    {"adlib", "Probe.cpp", "<curl/curl.h>", false},
    {"adlib", "Probe.cpp", "\"adlib/ZDUtilities.h\"", true},
    {"adlib", "Probe.h", "\"platform/video/VideoPlayer.h\"", true},
    {"adlib", "Probe.h", "<map>", true},
    {"canvas", "Probe.cpp", "\"game/audio/SoundManager.h\"", false},
    {"canvas", "Probe.h", "\"adlib/ZD.h\"", false},
    {"canvas", "Probe.cpp", "\"helpers/ColorUtils.h\"", false},
    {"canvas", "Probe.cpp", "\"platform/backend/sdl/SdlBackend.h\"", false},
    {"canvas", "Probe.cpp", "<immintrin.h>", false},
    {"canvas", "Probe.cpp", "\"canvas/PixelArray.h\"", true},
    {"canvas", "Probe.h", "\"platform/physics/Physics.h\"", true},
    {"game", "Probe.cpp", "\"canvas/EatingPaint.h\"", true},
    {"platform", "Probe.h", "<stb/stb_image.h>", false},
    {"platform", "Probe.cpp", "<stb/stb_image.h>", true},
    {"platform", "Probe.cpp", "<sqlite3.h>", false},
    {"platform", "Probe.cpp", "\"game/state/Player.h\"", false},
    {"platform", "Probe.cpp", "\"platform/backend/sdl/SdlBackend.h\"", false},
    {"platform", "Probe.cpp", "\"platform/backend/Backend.h\"", true},
};

TEST(CheckIncludes, EachLayerSeesOnlyWhatItsRulesAllow) {
  for (const Case& c : kCases) {
    const std::string line = std::string("#include ") + c.include;
    // The indented, spaced include of <string> is permitted in each layer, so an allowed row also
    // shows that this spelling does not trip the check.
    const Outcome outcome = Check(c.layer, c.file, "// probe\n#pragma once\n  #  include <string>\n" + line + "\n");
    const std::string what = std::string(c.layer) + " " + c.file + ": " + line + "\n" + outcome.messages;
    if (c.allowed) {
      EXPECT_EQ(outcome.status, 0) << what;
    } else {
      EXPECT_NE(outcome.status, 0) << what;
      // A child that never ran also has a nonzero status; requiring the names in its messages
      // keeps that from passing as a refusal.
      EXPECT_NE(outcome.messages.find(c.file), std::string::npos) << what;
      // Skips the opening quote or bracket and compares eight characters: "<sqlite3.h>" gives
      // "sqlite3.".
      EXPECT_NE(outcome.messages.find(std::string(c.include).substr(1, 8)), std::string::npos) << what;
    }
  }
}

// The permitted <vector> sits between two refused includes, so the check has to carry on past the
// first refusal and leave the permitted one out of its report.
TEST(CheckIncludes, EveryRefusedIncludeOfAFileIsNamed) {
  const Outcome outcome =
      Check("game", "Probe.cpp", "#include <sqlite3.h>\n#include <vector>\n#include \"app/main.h\"\n");
  EXPECT_NE(outcome.status, 0);
  EXPECT_NE(outcome.messages.find("<sqlite3.h>"), std::string::npos) << outcome.messages;
  EXPECT_NE(outcome.messages.find("\"app/main.h\""), std::string::npos) << outcome.messages;
  EXPECT_EQ(outcome.messages.find("<vector>"), std::string::npos) << outcome.messages;
}

}  // namespace
