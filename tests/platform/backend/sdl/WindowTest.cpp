// The desktop program for real: the grillory binary in a window on a virtual X display,
// driven by xdotool as a player would. A click on the demonstration scene's rate button must
// reach it (the button opens a store address, which the program logs), again after the window
// is resized to landscape, and Escape must end the program cleanly. The window shows the
// game's icon and keeps its place, size and full screen state between runs. Without a display
// the program says so in one line and exits with status 2.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>
#include <sys/wait.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "TempDirectory.h"

extern char** environ;

namespace {

// Every wait is bounded, so a broken window never hangs the test run.
constexpr const char* kDriver = R"sh(
bin=$1; dir=$2; ux=$3; uy=$4
"$bin" --scene demo --verbose --data-dir "$dir/data" 2>"$dir/stderr.txt" &
pid=$!
wid=
for i in $(seq 100); do
  wid=$(xdotool search --name '^Grillory$' 2>/dev/null | head -n 1)
  [ -n "$wid" ] && break
  sleep 0.1
done
if [ -z "$wid" ]; then echo "no window named Grillory appeared"; kill $pid; exit 1; fi

# Clicks the rate button until one more store address is logged; the first frames may take a moment.
click_rate() {
  want=$(( $(grep -c 'OpenURL market://' "$dir/stderr.txt") + 1 ))
  geometry=$(xdotool getwindowgeometry --shell "$wid")
  w=$(echo "$geometry" | sed -n 's/^WIDTH=//p'); h=$(echo "$geometry" | sed -n 's/^HEIGHT=//p')
  # The layout is 720 x 1280 units around the centre, y up, scaled to fit.
  xy=$(awk -v w="$w" -v h="$h" -v ux="$ux" -v uy="$uy" \
    'BEGIN { s = w / 720; if (h / 1280 < s) s = h / 1280; printf "%d %d", w / 2 + ux * s, h / 2 - uy * s }')
  for i in $(seq 20); do
    xdotool mousemove --window "$wid" $xy click 1
    sleep 0.3
    [ "$(grep -c 'OpenURL market://' "$dir/stderr.txt")" -ge "$want" ] && return 0
  done
  echo "a click at $xy in a ${w}x${h} window did not reach the rate button"
  return 1
}

click_rate || { kill $pid; exit 1; }
xdotool windowsize "$wid" 900 600
sleep 0.5
click_rate || { kill $pid; exit 1; }

xdotool windowfocus "$wid"
xdotool key Escape
for i in $(seq 100); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
if kill -0 $pid 2>/dev/null; then echo "Escape did not end the program"; kill $pid; exit 1; fi
wait $pid
echo $? > "$dir/status"
)sh";

// Three runs on one data directory: the first shows the game's icon and is resized and moved, the second must open
// there and goes full screen, the third opens full screen (so F11 leaves it) and comes back to
// the window of the first. window.txt after each run goes to the report. (A display without a
// window manager shows no full screen window; the program's own state says it.)
constexpr const char* kPlacementDriver = R"sh(
bin=$1; dir=$2
# The renderer may replace the first window SDL makes, so the window is looked for again once
# the program has settled.
find_window() { wid=$(xdotool search --onlyvisible --name '^Grillory$' 2>/dev/null | tail -n 1); [ -n "$wid" ]; }
wait_window() {
  for i in $(seq 100); do
    find_window && sleep 1 && find_window && return 0
    sleep 0.1
  done
  echo "no window named Grillory appeared"; return 1
}
geometry() { xdotool getwindowgeometry --shell "$wid" | awk -F= '{v[$1] = $2} END {printf "%s %s %s %s ", v["X"], v["Y"], v["WIDTH"], v["HEIGHT"]}'; }
# Waits (bounded) until the window stands at "X Y WIDTH HEIGHT ": a busy machine may take a while
# to draw the frame that follows a key; the report shows where it stands in the end.
settle_at() { for i in $(seq 100); do [ "$(geometry)" = "$1" ] && return 0; sleep 0.1; done; }
quit() {
  xdotool windowfocus "$wid"; xdotool key Escape
  for i in $(seq 100); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
  if kill -0 $pid 2>/dev/null; then echo "Escape did not end the program"; kill $pid; exit 1; fi
  echo "run $1 kept: $(cat "$dir/data/window.txt")"
}
"$bin" --scene demo --data-dir "$dir/data" 2>>"$dir/stderr.txt" & pid=$!
wait_window || exit 1
echo "run 1 icon: $(xprop -id "$wid" -f _NET_WM_ICON 32c -len 16 _NET_WM_ICON)"
xdotool windowsize "$wid" 700 500; xdotool windowmove "$wid" 40 50; sleep 0.5
quit 1

"$bin" --scene demo --data-dir "$dir/data" 2>>"$dir/stderr.txt" & pid=$!
wait_window || exit 1
echo "run 2 opened at: $(geometry)"
xdotool windowfocus "$wid"; xdotool key F11; sleep 0.5
quit 2

"$bin" --scene demo --data-dir "$dir/data" 2>>"$dir/stderr.txt" & pid=$!
wait_window || exit 1
xdotool windowfocus "$wid"; xdotool key F11; settle_at "40 50 700 500 "
echo "run 3 left full screen at: $(geometry)"
quit 3
)sh";

bool OnPath(const std::string& program) {
  std::istringstream path(std::getenv("PATH") ? std::getenv("PATH") : "");
  for (std::string dir; std::getline(path, dir, ':');)
    if (!dir.empty() && access((dir + "/" + program).c_str(), X_OK) == 0) return true;
  return false;
}

// A display number of this test process's own to start looking from: xvfb-run -a alone takes the
// first number without a lock file, so two windowed tests started at once could both take it.
std::string DisplaySearchStart() { return std::to_string(100 + getpid() % 5000); }

// Runs `argv` with `env`, its output and errors into `output`; the exit status, or -1.
int RunProgram(const std::vector<std::string>& argv, const std::vector<std::string>& env, const std::string& output) {
  std::vector<char*> args, vars;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  for (const std::string& var : env) vars.push_back(const_cast<char*>(var.c_str()));
  args.push_back(nullptr);
  vars.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&files, 1, 2);
  pid_t child = 0;
  const int spawned = posix_spawnp(&child, args[0], &files, nullptr, args.data(), vars.data());
  posix_spawn_file_actions_destroy(&files);
  int status = 0;
  if (spawned != 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

std::vector<std::string> EnvironmentWithout(const std::vector<std::string>& names) {
  std::vector<std::string> kept;
  for (char** var = environ; *var; ++var) {
    const std::string entry = *var;
    bool drop = false;
    for (const std::string& name : names) drop = drop || entry.rfind(name + "=", 0) == 0;
    if (!drop) kept.push_back(entry);
  }
  return kept;
}

// The environment of the windowed program: X only. In sanitizer builds the leak check is off
// for it, since the display, D-Bus and GL libraries a window loads keep memory until exit.
std::vector<std::string> WindowEnvironment() {
  // Without the desktop's session bus, the store links the test clicks open nothing on a
  // developer's own desktop; the program still logs each one.
  std::vector<std::string> env =
      EnvironmentWithout({"WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "ASAN_OPTIONS", "DBUS_SESSION_BUS_ADDRESS"});
  const char* asan = std::getenv("ASAN_OPTIONS");
  env.push_back(std::string("ASAN_OPTIONS=") + (asan ? std::string(asan) + ":" : "") + "detect_leaks=0");
  return env;
}

std::string Slurp(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The demonstration scene's rate button, in layout units.
std::vector<float> RateButtonPosition() {
  std::ifstream file(std::string(GRILLORY_ASSET_DIR) + "/scenes/demo.json");
  const nlohmann::json scene = nlohmann::json::parse(file);
  for (const auto& root : scene.at("nodes"))
    for (const auto& child : root.value("children", nlohmann::json::array()))
      if (child.value("name", "") == "Rate") return child.at("position").get<std::vector<float>>();
  return {};
}

TEST(Window, OpensTakesClicksBeforeAndAfterAResizeAndEndsOnEscape) {
  if (!OnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
  const std::vector<float> rate = RateButtonPosition();
  ASSERT_EQ(rate.size(), 2u) << "the demonstration scene has no Canvas/Rate button";
  TempDirectory dir;
  const std::string report = (dir.Path() / "driver.txt").string();
  // -noreset: by default the virtual display resets each time its last client leaves (an xdotool
  // call, a program that quit), and a program connecting meanwhile finds no display.
  const int status = RunProgram(
      {"timeout", "90", "xvfb-run", "-n", DisplaySearchStart(), "-a", "-s", "-screen 0 1200x1200x24 -noreset", "sh",
       "-c", kDriver, "sh", GRILLORY_BINARY, dir.Path().string(), std::to_string(rate[0]), std::to_string(rate[1])},
      WindowEnvironment(), report);
  const std::string log = Slurp(dir.Path() / "stderr.txt");
  ASSERT_EQ(status, 0) << Slurp(report) << "\nthe program's log:\n" << log;
  EXPECT_EQ(Slurp(dir.Path() / "status"), "0\n") << log;
  int audioLines = 0;
  for (const std::string& line : Lines(log)) audioLines += line.find("audio device") != std::string::npos;
  EXPECT_LE(audioLines, 1) << "a missing audio device is reported once:\n" << log;
}

TEST(Window, ShowsItsIconAndRemembersItsPlaceSizeAndFullScreenBetweenRuns) {
  if (!OnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
  TempDirectory dir;
  const std::string report = (dir.Path() / "driver.txt").string();
  const int status = RunProgram(
      {"timeout", "90", "xvfb-run", "-n", DisplaySearchStart(), "-a", "-s", "-screen 0 1200x1000x24 -noreset", "sh",
       "-c", kPlacementDriver, "sh", GRILLORY_BINARY, dir.Path().string()},
      WindowEnvironment(), report);
  const std::string said = Slurp(report);
  const std::string log = Slurp(dir.Path() / "stderr.txt");
  ASSERT_EQ(status, 0) << said << "\nthe program's log:\n" << log;
  for (const char* line : {"run 1 icon: _NET_WM_ICON(CARDINAL) = 256, 256", "run 1 kept: 40 50 700 500 0",
                           "run 2 opened at: 40 50 700 500 ", "run 2 kept: 40 50 700 500 1",
                           "run 3 left full screen at: 40 50 700 500 ", "run 3 kept: 40 50 700 500 0"})
    EXPECT_NE(said.find(line), std::string::npos) << line << " is missing:\n" << said;
  // A player's console: no information lines, and none of the sound library's own.
  EXPECT_EQ(log.find("[info]"), std::string::npos) << log;
  EXPECT_EQ(log.find("ALSA lib"), std::string::npos) << log;
}

TEST(Window, WithoutADisplaySaysSoInOneLineAndExitsWithStatus2) {
  TempDirectory dir;
  const std::string output = (dir.Path() / "output.txt").string();
  const int status = RunProgram({GRILLORY_BINARY, "--scene", "demo", "--data-dir", (dir.Path() / "data").string()},
                                EnvironmentWithout({"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}), output);
  EXPECT_EQ(status, 2);
  const std::vector<std::string> lines = Lines(Slurp(output));
  ASSERT_EQ(lines.size(), 1u) << Slurp(output);
  EXPECT_NE(lines[0].find("no display"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("--headless"), std::string::npos) << lines[0];
}

}  // namespace
