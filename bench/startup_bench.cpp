// The whole program as a player meets it: the time from starting the process to the end of its
// first headless frame (median of 20 runs beside the median of 20 runs of /bin/true in the same
// benchmark; goal: at most 30 ms), and the peak resident memory of each screen played from a
// script at 720 x 1280 and 1080 x 1920 (goal: at most 40 MiB each at 720 x 1280). Both run the
// real executable, as a fresh process each time; the counter peak_MiB is the kernel's maximum
// resident set size of the run.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iterator>
#include <filesystem>
#include <fstream>
#include <sstream>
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

// Runs `program` with `arguments`, its output discarded; the exit status and its resource use.
int Run(const std::vector<std::string>& arguments, rusage& usage, std::string program = GRILLORY_BINARY) {
  std::vector<char*> argv;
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

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

// Wall-clock milliseconds of one run of `program`, or a negative number when it failed.
double TimedRun(const std::vector<std::string>& arguments, const std::string& program = GRILLORY_BINARY) {
  rusage usage{};
  const auto start = std::chrono::steady_clock::now();
  const int status = Run(arguments, usage, program);
  const auto end = std::chrono::steady_clock::now();
  return status == 0 ? std::chrono::duration<double, std::milli>(end - start).count() : -1;
}

void BM_StartToFirstHeadlessFrame(benchmark::State& state) {
  const std::filesystem::path data = MakeTemporaryDirectory();
  for (auto _ : state) {
    std::vector<double> game, nothing;
    for (int i = 0; i < 20; ++i) {
      game.push_back(TimedRun({"--headless", "--frames", "1", "--data-dir", data.string(), "--set", offline}));
      nothing.push_back(TimedRun({}, "/bin/true"));
      if (game.back() < 0 || nothing.back() < 0) {
        state.SkipWithError("the program failed to run one frame");
        break;
      }
    }
    state.SetIterationTime(Median(game) / 1e3);
    state.counters["median_ms"] = Median(game);
    state.counters["true_ms"] = Median(nothing);
  }
  std::filesystem::remove_all(data);
}

// Each screen played from a script, from a later run with Timer and Maker open.
struct ScreenRun {
  const char* name;
  const char* scene;
  const char* script;
};

const ScreenRun screens[] = {
    {"menu", "game", "wait 3\nquit\n"},
    {"mode_selection", "game", "wait 0.5\ntapnode UIRoot/Camera/MainMenu/PlayBtn\nwait 3\nquit\n"},
    {"timer_round", "game",
     "wait 0.5\ntapnode UIRoot/Camera/MainMenu/PlayBtn\nwait 1\ntapnode UIRoot/Camera/ModeSelection/Modes/TimerBtn\n"
     "wait 5\ntapnode UIRoot/Camera/TimerMode/Buttons/1\ntapnode UIRoot/Camera/TimerMode/Buttons/3\n"
     "tapnode UIRoot/Camera/TimerMode/Buttons/2\nwait 70\nquit\n"},
    {"career_day", "game",
     "wait 0.5\ntapnode UIRoot/Camera/MainMenu/PlayBtn\nwait 1\ntapnode UIRoot/Camera/ModeSelection/Modes/CareerBtn\n"
     "wait 1.5\ntapnode UIRoot/Camera/CalenderScene/Months/January/days/1\nwait 70\nquit\n"},
    {"maker", "game",
     "wait 0.5\ntapnode UIRoot/Camera/MainMenu/PlayBtn\nwait 1\ntapnode UIRoot/Camera/ModeSelection/Modes/MakerBtn\n"
     "wait 1\ntapnode UIRoot/Camera/MakerMode/Buttons/1\ntapnode UIRoot/Camera/MakerMode/Buttons/3\nwait 5\nquit\n"},
    {"eating_from_maker", "game",
     "wait 0.5\ntapnode UIRoot/Camera/MainMenu/PlayBtn\nwait 1\ntapnode UIRoot/Camera/ModeSelection/Modes/MakerBtn\n"
     "wait 1\ntapnode UIRoot/Camera/MakerMode/Buttons/1\ntapnode UIRoot/Camera/MakerMode/Buttons/3\n"
     "tapnode UIRoot/Camera/MakerMode/Buttons/4\ntapnode UIRoot/Camera/MakerMode/Buttons/5\n"
     "tapnode UIRoot/Camera/MakerMode/Buttons/2\ntapnode UIRoot/Camera/MakerMode/Buttons/14\n"
     "tapnode UIRoot/Camera/MakerMode/Buttons/13\ntapnode UIRoot/Camera/MakerMode/Tools/BellBtn\nwait 1.5\n"
     "tapnode UIRoot/Camera/MakerMode/EatBtn\nwait 1\ntap 360 700\nwait 0.5\ntap 330 760\nwait 0.5\ntap 390 820\n"
     "wait 2\nquit\n"},
    {"eating", "eating", "wait 1\ntap 300 500\nwait 0.5\ntap 350 600\nwait 0.5\ntap 400 700\nwait 2\nquit\n"},
};

// The phone sizes measured: the reference size, whose figures have the goal, and a larger one.
struct ScreenSize {
  const char* text;
  int width;
};
const ScreenSize sizes[] = {{"720x1280", 720}, {"1080x1920", 1080}};

// `script` with the points of its taps (given at 720 x 1280) moved to the same place on a
// screen `width` pixels wide.
std::string ScaledTaps(const std::string& script, int width) {
  std::istringstream lines(script);
  std::ostringstream out;
  for (std::string line; std::getline(lines, line);) {
    int x = 0, y = 0;
    if (std::sscanf(line.c_str(), "tap %d %d", &x, &y) == 2) out << "tap " << x * width / 720 << " " << y * width / 720;
    else out << line;
    out << "\n";
  }
  return out.str();
}

void BM_PeakMemory(benchmark::State& state) {
  const ScreenRun& screen = screens[state.range(0)];
  const ScreenSize& size = sizes[state.range(1)];
  state.SetLabel(std::string(screen.name) + (state.range(1) == 0 ? "" : std::string(" ") + size.text));
  const std::filesystem::path data = MakeTemporaryDirectory();
  const std::filesystem::path script = data / "play.txt";
  std::ofstream(script) << ScaledTaps(screen.script, size.width);
  rusage usage{};
  // Timer mode opens after four won career days; the consent was given on a first run.
  if (Run({"--data-dir", data.string(), "prefs", "set", "TotalDaysCount", "5"}, usage) != 0 ||
      Run({"--data-dir", data.string(), "prefs", "set", "USERCONSENT", "1"}, usage) != 0) {
    state.SkipWithError("cannot prepare the preference file");
    return;
  }
  long peak = 0;
  for (auto _ : state) {
    std::vector<std::string> arguments = {"--headless", "--size",     size.text,  "--data-dir",   data.string(),
                                          "--scene",    screen.scene, "--script", script.string()};
    if (std::string(screen.scene) == "game") arguments.insert(arguments.end(), {"--set", offline});
    if (Run(arguments, usage) != 0) {
      state.SkipWithError("the scripted run failed");
      break;
    }
    peak = std::max(peak, usage.ru_maxrss);
  }
  state.counters["peak_MiB"] = double(peak) / 1024.0;
  std::filesystem::remove_all(data);
}

}  // namespace

BENCHMARK(BM_StartToFirstHeadlessFrame)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
BENCHMARK(BM_PeakMemory)
    ->ArgsProduct({benchmark::CreateDenseRange(0, int(std::size(screens)) - 1, 1),
                   benchmark::CreateDenseRange(0, int(std::size(sizes)) - 1, 1)})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
