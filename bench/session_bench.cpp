// Whole sessions of the shipped game, headless, every frame timed: the menu and mode selection,
// a Timer round from the tap through the ready count, orders, the closing and the score board's
// count-up; a career day with the calendar and the item-unlocked screen; Maker mode; the eating
// scene's bites; a burger made in Maker mode, served, and eaten from "Eat it!" to the celebration (timed from that
// tap). Each frame is the application's whole frame (input, update, render, present); a memcpy of the frame from memory
// is timed after each frame in the same run, so the figures compare with the machine's memory speed at that moment.
// Frames are timed on the thread's own CPU clock, so that on a shared machine another program taking the core does not
// count as a slow frame. The allocator runs with the program's setting (app/AllocatorSetting.h).
//
// Counters per session: median_ms, p99_ms and worst_ms of the frames, memcpy_ms (the median
// copy), p99/median, and the goals beside them (worst_goal_ms: 4 at 720 x 1280 and 8 at
// 1080 x 1920, one core; p99 at most 2x the median).
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/AllocatorSetting.h"
#include "app/Application.h"
#include "app/DataDirectory.h"
#include "game/audio/SoundManager.h"
#include "game/play/OrderPanel.h"
#include "game/screens/GameNavigationController.h"
#include "game/state/GameManager.h"
#include "platform/Log.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/sqlite/SqlitePreferenceStore.h"
#include "platform/graphics/Screen.h"
#include "platform/scene/Scene.h"
#include "platform/ui/BoxCollider.h"

namespace {

constexpr int fps = 60;

std::filesystem::path MakeTemporaryDirectory() {
  std::string pattern = (std::filesystem::temp_directory_path() / "grillory-session-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return std::filesystem::temp_directory_path();
  return pattern;
}

// The calling thread's CPU time in milliseconds.
double ThreadMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// One played session: the game on a headless device, each frame and each copy of it timed.
class Session {
 public:
  Session(int width, int height, const std::string& sceneName, const std::vector<std::pair<std::string, int>>& prefs)
      : directory(MakeTemporaryDirectory()), backend({width, height}, fps) {
    Singleton<GameManager>::ResetForTests();
    Singleton<SoundManager>::ResetForTests();
    GameNavigationController::SetInstance(nullptr);
    {
      SqlitePreferenceStore earlierRun(PreferenceFile(directory));
      earlierRun.SetInt("USERCONSENT", 1);  // a later run: no consent question stops the clock
      for (const auto& [key, value] : prefs) earlierRun.SetInt(key, value);
      earlierRun.Save();
    }
    // The studio server at a loopback port that refuses: the session reaches nothing outside.
    std::vector<SceneOverride> offline;
    if (sceneName == "game") offline.push_back({"ZDUtilities", "baseUrl", "http://127.0.0.1:9/GSrvrsControl/"});
    started = application.Start({GRILLORY_ASSET_DIR, directory, sceneName, 1, offline}, errors);
  }
  ~Session() {
    application.Shutdown();
    Singleton<GameManager>::ResetForTests();
    Singleton<SoundManager>::ResetForTests();
    GameNavigationController::SetInstance(nullptr);
    std::filesystem::remove_all(directory);
  }

  bool Started() const { return started; }
  std::string Error() const { return errors.empty() ? "the scene does not start" : errors.front(); }
  Scene& scene() { return application.scene(); }
  HeadlessBackend& device() { return backend; }

  // Plays `seconds`; `each` runs before every frame with the frame's number in this stretch.
  void Play(float seconds, const std::function<void(int)>& each = {}) {
    const int frames = int(seconds * fps + 0.5f);
    std::vector<uint32_t>& copy = copyBuffer;
    for (int i = 0; i < frames && !application.quitRequested(); ++i) {
      if (each) each(i);
      const double start = ThreadMs();
      application.Frame();
      const double middle = ThreadMs();
      const Image& frame = Screen::FrameBuffer();
      copy.resize(frame.Pixels().size());
      std::memcpy(copy.data(), frame.Pixels().data(), copy.size() * 4);
      benchmark::DoNotOptimize(copy.data());
      frameMs.push_back(middle - start);
      copyMs.push_back(ThreadMs() - middle);
    }
  }

  // Clicks the collider of the node at `path`, if it is there.
  void Click(const std::string& path) {
    if (Node* node = scene().FindPath(path))
      if (BoxCollider* collider = node->GetComponent<BoxCollider>()) collider->Click();
  }

  // Serves orders: every `every` frames a click on the item the order on the card asks for next.
  void PlayOrders(const std::string& panel, float seconds, int every) {
    Play(seconds, [&](int frame) {
      if (frame % every != 0) return;
      const OrderPanel* orders = scene().FindObjectOfType<OrderPanel>();
      if (!orders) return;
      int item = 0;
      if (!orders->itemsInOption.empty()) item = orders->itemsInOption.front();
      else if (!orders->adonsInOption.empty()) item = orders->adonsInOption.front();
      if (item) Click("UIRoot/Camera/" + panel + "/Buttons/" + std::to_string(item));
    });
  }

  // The frames played so far are not the session's: its figures start with the next frame.
  void TimeFromHere() {
    frameMs.clear();
    copyMs.clear();
  }

  const std::vector<double>& Frames() const { return frameMs; }
  const std::vector<double>& Copies() const { return copyMs; }

 private:
  std::filesystem::path directory;
  HeadlessBackend backend;
  Application application{backend};
  std::vector<std::string> errors;
  bool started = false;
  std::vector<double> frameMs, copyMs;
  std::vector<uint32_t> copyBuffer;
};

double Percentile(std::vector<double> values, double fraction) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t at = std::min(values.size() - 1, size_t(fraction * double(values.size() - 1) + 0.5));
  return values[at];
}

void Report(benchmark::State& state, const Session& session) {
  const double median = Percentile(session.Frames(), 0.5);
  const double p99 = Percentile(session.Frames(), 0.99);
  const double worst = Percentile(session.Frames(), 1.0);
  double total = 0;
  for (double ms : session.Frames()) total += ms;
  state.SetIterationTime(total / 1e3);
  state.counters["frames"] = double(session.Frames().size());
  state.counters["median_ms"] = median;
  state.counters["p99_ms"] = p99;
  state.counters["worst_ms"] = worst;
  state.counters["memcpy_ms"] = Percentile(session.Copies(), 0.5);
  state.counters["p99/median"] = median > 0 ? p99 / median : 0;
  state.counters["worst_goal_ms"] = state.range(0) >= 1080 ? 8 : 4;
}

// The menu, mode selection and a Timer round to its score board.
void TimerSession(Session& s) {
  s.Play(1.0f);
  s.Click("UIRoot/Camera/MainMenu/PlayBtn");
  s.Play(1.0f);
  s.Click("UIRoot/Camera/ModeSelection/Modes/TimerBtn");
  s.PlayOrders("TimerMode", 30.0f, 12);  // the ready count, orders, the target or the clock, the closing
  s.Play(7.0f);                          // the score board counts up
}

// The calendar, a career day, the score board, and the next day's item-unlocked screen.
void CareerSession(Session& s) {
  s.Play(0.5f);
  s.Click("UIRoot/Camera/MainMenu/PlayBtn");
  s.Play(0.5f);
  s.Click("UIRoot/Camera/ModeSelection/Modes/CareerBtn");
  s.Play(1.5f);
  s.Click("UIRoot/Camera/CalenderScene/Months/January/days/1");
  s.PlayOrders("CareerMode", 66.0f, 12);
  s.Play(6.0f);
  s.Click("UIRoot/Camera/ScoreBoard/Continue");
  s.Play(1.5f);
  s.Click("UIRoot/Camera/CalenderScene/Months/January/days/2");
  s.Play(3.0f);  // the item-unlocked screen
  s.Click("UIRoot/Camera/ItemUnlocked/ContinueBtn");
  s.PlayOrders("CareerMode", 5.0f, 12);
}

// Maker mode: items on the tray, the bell, more items.
void MakerSession(Session& s) {
  s.Play(0.5f);
  s.Click("UIRoot/Camera/MainMenu/PlayBtn");
  s.Play(0.5f);
  s.Click("UIRoot/Camera/ModeSelection/Modes/MakerBtn");
  s.Play(10.0f, [&](int frame) {
    if (frame % 20 == 0) s.Click("UIRoot/Camera/MakerMode/Buttons/" + std::to_string(1 + frame / 20 % 18));
    if (frame % 200 == 199) {
      if (Node* bell = s.scene().Find("BellBtn"))
        if (BoxCollider* collider = bell->GetComponent<BoxCollider>()) collider->Click();
    }
  });
}

// The eating scene: a bite every half second across the burger.
void EatingSession(Session& s) {
  const FramebufferSize size = s.device().Size();
  s.Play(10.0f, [&](int frame) {
    if (frame % 30 != 0) return;
    const int bite = frame / 30;
    const float x = float(size.width) * (0.25f + 0.05f * float(bite % 8));
    const float y = float(size.height) * (0.35f + 0.04f * float(bite / 8 % 6));
    s.device().Inject({InputEventKind::PointerDown, x, y});
    s.device().Inject({InputEventKind::PointerUp, x, y});
  });
}

// Maker mode: a burger with add-ons on the tray, the bell, "Eat it!", and bites across the
// burger and the add-ons until the celebration (or 15 seconds). Timed from the "Eat it!" tap: the
// frames before it are the Maker session's, and the eating screen's frames cost half a Maker
// frame, so a median over both would say nothing of either.
void MakerEatingSession(Session& s) {
  const std::string maker = "UIRoot/Camera/MakerMode";
  s.Play(0.5f);
  s.Click("UIRoot/Camera/MainMenu/PlayBtn");
  s.Play(0.5f);
  s.Click("UIRoot/Camera/ModeSelection/Modes/MakerBtn");
  s.Play(1.0f);
  for (int item : {1, 3, 4, 5, 6, 2, 13, 14, 15}) {
    s.Click(maker + "/Buttons/" + std::to_string(item));
    s.Play(0.25f);
  }
  s.Click(maker + "/Tools/BellBtn");
  s.Play(1.5f);
  s.TimeFromHere();
  s.Click(maker + "/EatBtn");
  const FramebufferSize size = s.device().Size();
  s.Play(15.0f, [&](int frame) {
    const Node* celebration = s.scene().FindPath("UIRoot/Camera/BurgerEating/Celebration");
    if (frame % 15 != 0 || (celebration && celebration->activeInHierarchy())) return;
    const int bite = frame / 15;
    const float x = float(size.width) * (0.15f + 0.1f * float(bite % 8));  // below the tool strip
    const float y = float(size.height) * (0.42f + 0.05f * float(bite / 8 % 9));
    s.device().Inject({InputEventKind::PointerDown, x, y});
    s.device().Inject({InputEventKind::PointerUp, x, y});
  });
}

void RunSession(benchmark::State& state, const std::string& sceneName,
                const std::vector<std::pair<std::string, int>>& prefs, void (*play)(Session&)) {
  Log::SetConsoleEnabled(false);
  ApplyAllocatorSetting();  // as the program runs, so a picture made or let go costs what it costs there
  for (auto _ : state) {
    Session session(int(state.range(0)), int(state.range(1)), sceneName, prefs);
    if (!session.Started()) {
      state.SkipWithError(session.Error().c_str());
      return;
    }
    play(session);
    Report(state, session);
  }
}

void BM_SessionTimer(benchmark::State& state) {
  RunSession(state, "game", {{"TotalDaysCount", 5}, {"TimerModeTarget", 60}, {"TimerModeTimer", 20}}, TimerSession);
}
void BM_SessionCareer(benchmark::State& state) { RunSession(state, "game", {}, CareerSession); }
void BM_SessionMaker(benchmark::State& state) { RunSession(state, "game", {{"TotalDaysCount", 5}}, MakerSession); }
void BM_SessionEating(benchmark::State& state) { RunSession(state, "eating", {}, EatingSession); }
void BM_SessionMakerEating(benchmark::State& state) {
  RunSession(state, "game", {{"TotalDaysCount", 5}}, MakerEatingSession);
}

}  // namespace

#define SESSION(name) \
  BENCHMARK(name)->Args({720, 1280})->Args({1080, 1920})->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond)
SESSION(BM_SessionTimer);
SESSION(BM_SessionCareer);
SESSION(BM_SessionMaker);
SESSION(BM_SessionEating);
SESSION(BM_SessionMakerEating);
