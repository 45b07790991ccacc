// One scene frame with many timed sequences and delayed calls pending: 10,000 waits and
// 10,000 delayed calls that are not yet due (goal: under 0.5 ms a frame in Release), and,
// for comparison, the same numbers all due in every frame. The counter time_per_item is the
// frame's time divided by the pending items, in seconds with an SI prefix ("1.3n": 1.3 ns).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Scheduler.h"

namespace {

constexpr int owners = 100;
constexpr int perOwner = 100;  // waits and calls each: 10,000 of each in all
constexpr float frameDelta = 1.0f / 60;

class Waiter : public Behaviour {
  GRILLORY_BEHAVIOUR(Waiter)
 public:
  long rings = 0;
  void Ring() { ++rings; }
  Sequence WaitLong() { co_await Wait(1e6f); }
  Sequence EveryFrame() {
    for (;;) co_await NextFrame();
  }
};

// A scene of `owners` nodes, each with one Waiter.
std::vector<Waiter*> Populate(Scene& scene) {
  std::vector<Waiter*> waiters;
  for (int i = 0; i < owners; ++i) waiters.push_back(scene.CreateNode(std::to_string(i))->AddComponent<Waiter>());
  return waiters;
}

void ReportPerItem(benchmark::State& state, std::size_t items) {
  state.counters["pending"] = static_cast<double>(items);
  state.counters["time_per_item"] = benchmark::Counter(
      static_cast<double>(items), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_FrameWithPendingWaitsAndCalls(benchmark::State& state) {
  Scene scene;
  Scene::Install(&scene);
  for (Waiter* waiter : Populate(scene))
    for (int i = 0; i < perOwner; ++i) {
      waiter->StartSequence(waiter->WaitLong());
      waiter->Invoke("Ring", 1e6f);
    }
  scene.Frame(frameDelta);  // the starts
  for (auto _ : state) scene.Frame(frameDelta);
  ReportPerItem(state, scene.scheduler().PendingCount());
}
BENCHMARK(BM_FrameWithPendingWaitsAndCalls)->Unit(benchmark::kMicrosecond);

void BM_FrameResumingEveryItem(benchmark::State& state) {
  Scene scene;
  Scene::Install(&scene);
  for (Waiter* waiter : Populate(scene))
    for (int i = 0; i < perOwner; ++i) {
      waiter->StartSequence(waiter->EveryFrame());
      waiter->InvokeRepeating("Ring", 0, frameDelta / 2);
    }
  scene.Frame(frameDelta);
  for (auto _ : state) scene.Frame(frameDelta);
  ReportPerItem(state, scene.scheduler().PendingCount());
}
BENCHMARK(BM_FrameResumingEveryItem)->Unit(benchmark::kMicrosecond);

}  // namespace

GRILLORY_REGISTER(Waiter, Behaviour) { type.Method("Ring", &Waiter::Ring); }
