// The frames of a Timer round on the shipped game scene from the tap that starts it: the panel's
// first frame, the ready count, then the kitchen, the order card, eighteen item buttons, the
// stack on the tray and the labels, with a player tapping the next expected item every half
// second (when its button takes taps: not while the tray slides in), so orders are served,
// coins burst and the tray slides. Every repetition plays the same window, the first 20 s
// from the tap (bench/web/frame_time.js plays it on the web page). Update and render, timed apart
// from a memcpy of the frame made in the same iteration, so the counters frame_ms, memcpy_ms
// and frame/memcpy compare both on the same machine at the same moment, and worst_ms is the
// slowest frame; the time column is the frame's alone. cpu_frame_ms is the frame on the
// thread's own CPU clock, which another program taking the core on a shared machine does not
// lengthen. Goal on one core: at most 0.6 ms at 720 x 1280 and 2.0 ms at 1080 x 1920 a frame.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/SceneLoader.h"
#include "game/audio/SoundManager.h"
#include "game/play/Gameplay_Burger.h"
#include "game/screens/GameNavigationController.h"
#include "game/state/GameManager.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/backend/sqlite/SqlitePreferenceStore.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "platform/ui/BoxCollider.h"
#include "platform/ui/UIRenderer.h"

namespace {

constexpr float frame = 1 / 60.0f;
constexpr int framesPerTap = 30;
constexpr int roundFrames = 1200;

std::filesystem::path MakeTemporaryDirectory() {
  std::string pattern = (std::filesystem::temp_directory_path() / "grillory-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return std::filesystem::temp_directory_path();
  return pattern;
}

// The calling thread's CPU time in seconds.
double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// The button of the next item the order expects, if any and if it takes a finger's tap now.
Node* NextButton(Scene& scene, const Gameplay_Burger& timer) {
  int item = 0;
  if (!timer.itemsInOption.empty()) item = timer.itemsInOption.front();
  else if (!timer.adonsInOption.empty()) item = timer.adonsInOption.front();
  Node* button = item ? scene.FindPath("UIRoot/Camera/TimerMode/Buttons/" + std::to_string(item)) : nullptr;
  const BoxCollider* collider = button ? button->GetComponent<BoxCollider>() : nullptr;
  return collider && collider->enabled() ? button : nullptr;
}

void BM_TimerRoundFrame(benchmark::State& state) {
  Log::SetConsoleEnabled(false);
  const std::filesystem::path directory = MakeTemporaryDirectory();
  {
    SqlitePreferenceStore store(directory / "prefs.db");
    PlayerPrefs::Install(&store);
    PlayerPrefs::SetInt("TimerModeTimer", 1000000);  // the round outlasts the measurement
    PlayerPrefs::SetInt("TimerModeTarget", 1000000);
    PlayerPrefs::SetInt("USERCONSENT", 1);  // a later run: no consent question stops the clock
    Singleton<GameManager>::ResetForTests();
    Singleton<SoundManager>::ResetForTests();
    Time::Reset();
    auto scene = std::make_unique<Scene>();
    Scene::Install(scene.get());
    std::vector<std::string> errors;
    Resources::Install(GRILLORY_ASSET_DIR);
    // The studio server at a loopback port that refuses: the benchmark reaches nothing outside.
    if (!SceneLoader::Load(*scene, SceneLoader::SceneFile("game"), errors,
                           {{"ZDUtilities", "baseUrl", "http://127.0.0.1:9/GSrvrsControl/"}})) {
      state.SkipWithError(errors.empty() ? "the game scene does not load" : errors.front().c_str());
      return;
    }
    scene->Frame(frame);
    UIRenderer renderer;
    Image image(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    renderer.Render(*scene, image);
    std::vector<uint32_t> copy(image.Pixels().size());
    long frames = 0;
    double frameSeconds = 0, copySeconds = 0, worstSeconds = 0, cpuSeconds = 0;
    GameNavigationController::Instance()->PushPanel(GameState::TimerMode);  // the tap on the Timer tile
    Gameplay_Burger* timer = nullptr;
    for (auto _ : state) {
      const auto start = std::chrono::steady_clock::now();
      const double cpuStart = ThreadSeconds();
      scene->Frame(frame, [&] {
        if (!timer) timer = scene->FindObjectOfType<Gameplay_Burger>();
        if (++frames % framesPerTap == 0 && timer)
          if (Node* button = NextButton(*scene, *timer)) button->GetComponent<BoxCollider>()->Click();
      });
      renderer.Render(*scene, image);
      benchmark::DoNotOptimize(image.Pixels().data());
      cpuSeconds += ThreadSeconds() - cpuStart;
      const auto middle = std::chrono::steady_clock::now();
      std::memcpy(copy.data(), std::as_const(image).Pixels().data(), copy.size() * 4);
      benchmark::DoNotOptimize(copy.data());
      const auto end = std::chrono::steady_clock::now();
      state.SetIterationTime(std::chrono::duration<double>(middle - start).count());
      frameSeconds += std::chrono::duration<double>(middle - start).count();
      worstSeconds = std::max(worstSeconds, std::chrono::duration<double>(middle - start).count());
      copySeconds += std::chrono::duration<double>(end - middle).count();
    }
    const double n = double(state.iterations());
    state.counters["frame_ms"] = frameSeconds / n * 1e3;
    state.counters["cpu_frame_ms"] = cpuSeconds / n * 1e3;
    state.counters["memcpy_ms"] = copySeconds / n * 1e3;
    state.counters["frame/memcpy"] = frameSeconds / copySeconds;
    state.counters["worst_ms"] = worstSeconds * 1e3;
    state.counters["resampled_MiB"] = double(renderer.Resampled().Bytes()) / (1 << 20);
    scene.reset();
    PlayerPrefs::Install(nullptr);
    Singleton<GameManager>::ResetForTests();
    Singleton<SoundManager>::ResetForTests();
  }
  std::filesystem::remove_all(directory);
}

}  // namespace

BENCHMARK(BM_TimerRoundFrame)
    ->Args({720, 1280})
    ->Args({1080, 1920})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(roundFrames)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
