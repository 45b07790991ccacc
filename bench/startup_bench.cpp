// The whole program as a player meets it: the time from starting the process to the end of its
// first headless frame (goal: at most 100 ms), and the peak resident memory of a scripted Timer
// round at 720 x 1280 (goal: at most 48 MiB). Both run the real executable, as a fresh process
// each time; the counter peak_MiB is the kernel's maximum resident set size of the round.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

// The studio server at a loopback port that refuses: the runs reach nothing outside.
const std::string offline = "ZDUtilities.baseUrl=http://127.0.0.1:9/GSrvrsControl/";

std::filesystem::path MakeTemporaryDirectory() {
  std::string pattern = (std::filesystem::temp_directory_path() / "grillory-startup-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return std::filesystem::temp_directory_path();
  return pattern;
}

// Runs the program with `arguments`, its output discarded; the exit status and its resource use.
int Run(const std::vector<std::string>& arguments, rusage& usage) {
  std::vector<char*> argv;
  std::string program = GRILLORY_BINARY;
  argv.push_back(program.data());
  std::vector<std::string> words = arguments;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int failed = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed) return -1;
  int status = 0;
  if (wait4(pid, &status, 0, &usage) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void BM_StartToFirstHeadlessFrame(benchmark::State& state) {
  const std::filesystem::path data = MakeTemporaryDirectory();
  rusage usage{};
  for (auto _ : state) {
    if (Run({"--headless", "--frames", "1", "--data-dir", data.string(), "--set", offline}, usage) != 0) {
      state.SkipWithError("the program failed to run one frame");
      break;
    }
  }
  std::filesystem::remove_all(data);
}

// Mode selection, a Timer round with a few orders tapped and a long wait, then the score board.
void BM_TimerRoundPeakMemory(benchmark::State& state) {
  const std::filesystem::path data = MakeTemporaryDirectory();
  const std::filesystem::path script = data / "round.txt";
  std::ofstream(script) << "wait 0.5\n"
                           "tapnode UIRoot/Camera/MainMenu/PlayBtn\n"
                           "wait 1\n"
                           "tapnode UIRoot/Camera/ModeSelection/Modes/TimerBtn\n"
                           "wait 5\n"
                           "tapnode UIRoot/Camera/TimerMode/Buttons/1\n"
                           "tapnode UIRoot/Camera/TimerMode/Buttons/3\n"
                           "tapnode UIRoot/Camera/TimerMode/Buttons/2\n"
                           "wait 70\n"
                           "quit\n";
  rusage usage{};
  // Timer mode opens after four won career days; the consent was given on a first run.
  if (Run({"--data-dir", data.string(), "prefs", "set", "TotalDaysCount", "5"}, usage) != 0 ||
      Run({"--data-dir", data.string(), "prefs", "set", "USERCONSENT", "1"}, usage) != 0) {
    state.SkipWithError("cannot prepare the preference file");
    return;
  }
  long peak = 0;
  for (auto _ : state) {
    if (Run({"--headless", "--data-dir", data.string(), "--set", offline, "--script", script.string()}, usage) != 0) {
      state.SkipWithError("the scripted round failed");
      break;
    }
    peak = std::max(peak, usage.ru_maxrss);
  }
  state.counters["peak_MiB"] = double(peak) / 1024.0;
  std::filesystem::remove_all(data);
}

}  // namespace

BENCHMARK(BM_StartToFirstHeadlessFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_TimerRoundPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);
