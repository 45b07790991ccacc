// Timed sequences and delayed calls: what ends them, what only pauses them (a time scale
// of 0), and calls by method name.
#include "platform/scene/Scheduler.h"

#include <gtest/gtest.h>

#include "CurrentScene.h"
#include "platform/Log.h"
#include "platform/scene/Probe.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"

namespace {

// 1/16 s is exact in binary, so that due times are met on the frame they name.
constexpr float frame = 1.0f / 16;

// Drives one probe on node "P" frame by frame with a fixed step and reads the result from the
// journal. A sequence notes its first step inside StartSequence, before any frame, so the expected
// step counts are one higher than the number of frames it lived through.
class SchedulerTest : public ::testing::Test {
 protected:
  // The journal is cleared before the probe is added, so its Awake and OnEnable stay in the
  // journal and appear in tests that compare whole lists.
  SchedulerTest() {
    Probe::Journal().clear();
    probe = scene.CreateNode("P")->AddComponent<Probe>();
  }

  // Time advances by exactly count sixteenths of a second at time scale 1: 4 frames are 0.25 s, 16
  // are 1 s.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) scene.Frame(frame);
  }

  LogCapture log;
  Scene scene;
  CurrentScene installedScene{scene};
  // The node owns the behaviour, so this pointer must not be used once a test has destroyed the
  // node.
  Probe* probe = nullptr;
};

}  // namespace

// One step at the start and one in each of 3 frames make 4.
TEST_F(SchedulerTest, SequenceRunsItsFirstStepAtOnceThenOncePerFrame) {
  probe->StartSequence(probe->EveryFrame());
  EXPECT_EQ(Probe::Count("P:Step"), 1);
  Frames(3);
  EXPECT_EQ(Probe::Count("P:Step"), 4);
}

TEST_F(SchedulerTest, ASequenceStartedInsideAnotherRunsAfterThatStep) {
  // Never resumed from inside the running one: the scheduler's own loop steps it.
  probe->StartSequence(probe->StartsAnother());
  // "Step" comes after "Outer after" although its sequence was started before that note. There is
  // no Start entry, since no frame has run yet.
  EXPECT_EQ(Probe::EntriesOf("P"),
            (std::vector<std::string>{"Awake", "OnEnable", "Outer before", "Outer after", "Step"}));
  Frames(1);
  EXPECT_EQ(Probe::Count("P:Step"), 2);
}

// Two steps are noted before the node goes inactive. Switching it on again adds none in 3 more
// frames, so the sequence was ended, not paused.
TEST_F(SchedulerTest, DeactivatingTheNodeEndsItsSequencesForGood) {
  probe->StartSequence(probe->EveryFrame());
  Frames(1);
  probe->node().SetActive(false);
  Frames(3);
  probe->node().SetActive(true);
  Frames(3);
  EXPECT_EQ(Probe::Count("P:Step"), 2);
  EXPECT_EQ(scene.scheduler().RunningCount(*probe), 0);
}

// Disabling the behaviour differs from deactivating its node: the sequence still gets its step in
// all 3 frames.
TEST_F(SchedulerTest, DisablingTheBehaviourLeavesItsSequencesRunning) {
  probe->StartSequence(probe->EveryFrame());
  probe->SetEnabled(false);
  Frames(3);
  EXPECT_EQ(Probe::Count("P:Step"), 4);
}

TEST_F(SchedulerTest, DestroyingTheBehaviourEndsItsSequencesAndCalls) {
  probe->StartSequence(probe->EveryFrame());
  probe->InvokeRepeating("Tick", 0, frame);
  // The node lives to the end of the next frame, so the sequence and the call each run once more
  // in it. After that the checks go through the journal and the scheduler, as the probe no longer
  // exists.
  scene.Destroy(&probe->node());
  Frames(4);
  EXPECT_EQ(Probe::Count("P:Step"), 2) << "the first step, then the frame of the destruction";
  EXPECT_EQ(Probe::Count("P:Tick"), 1);
  EXPECT_EQ(scene.scheduler().PendingCount(), 0u);
}

TEST_F(SchedulerTest, StartingOnAnInactiveNodeIsRefused) {
  probe->node().SetActive(false);
  // The id 0 stands for a refused start. The sequence object has been made by then, but no part of
  // its body runs, which the step count of 0 below confirms.
  EXPECT_EQ(probe->StartSequence(probe->EveryFrame()), 0u);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "'P' is inactive"));
  EXPECT_EQ(Probe::Count("P:Step"), 0);
}

TEST_F(SchedulerTest, TimeScaleZeroStallsWaitsAndDelayedCalls) {
  probe->StartSequence(probe->WaitThenNote(1.0f));
  probe->Invoke("Tick", 1.0f);
  Time::SetTimeScale(0);
  // At normal scale 40 frames would be 2.5 s, well past the 1 s both are waiting for.
  Frames(40);
  EXPECT_EQ(Probe::Count("P:Waited"), 0);
  EXPECT_EQ(Probe::Count("P:Tick"), 0);

  Time::SetTimeScale(1);
  // 15 frames are 0.9375 s, just short of 1 s; the 16th reaches it exactly. Had the stalled frames
  // counted, both would have fired here already.
  Frames(15);
  EXPECT_EQ(Probe::Count("P:Waited"), 0);
  EXPECT_EQ(Probe::Count("P:Tick"), 0);
  Frames(1);
  EXPECT_EQ(Probe::Count("P:Waited"), 1);
  EXPECT_EQ(Probe::Count("P:Tick"), 1);
}

// 0.25 s are 4 frames: nothing after 3, one call on the 4th, none in the 10 that follow.
TEST_F(SchedulerTest, InvokeRunsOnceAfterItsDelay) {
  probe->Invoke("Tick", 0.25f);
  EXPECT_TRUE(probe->IsInvoking("Tick"));
  Frames(3);
  EXPECT_EQ(Probe::Count("P:Tick"), 0);
  Frames(1);
  EXPECT_EQ(Probe::Count("P:Tick"), 1);
  Frames(10);
  EXPECT_EQ(Probe::Count("P:Tick"), 1);
  EXPECT_FALSE(probe->IsInvoking("Tick"));
}

TEST_F(SchedulerTest, InvokeRepeatingRunsAfterTheDelayThenEveryPeriod) {
  probe->InvokeRepeating("Tick", 0.25f, 0.5f);
  // The calls are due at 0.25, 0.75 and 1.25 s, which are frames 4, 12 and 20. Each is checked on
  // the frame before and on the frame itself, so a call one frame early or late fails.
  const std::pair<int, int> expected[] = {{3, 0}, {4, 1}, {11, 1}, {12, 2}, {19, 2}, {20, 3}};  // frames run, ticks
  int run = 0;
  for (const auto& [frames, ticks] : expected) {
    // The table holds totals, so only the difference is run: 3, 1, 7, 1, 7 and 1 frames.
    Frames(frames - run);
    run = frames;
    EXPECT_EQ(Probe::Count("P:Tick"), ticks) << "after " << frames << " frames";
  }
}

TEST_F(SchedulerTest, CancelInvokeStopsOnlyTheNamedMethod) {
  probe->InvokeRepeating("Tick", 0, frame);
  probe->InvokeRepeating("Tock", 0, frame);
  Frames(2);
  probe->CancelInvoke("Tock");
  Frames(2);
  EXPECT_EQ(Probe::Count("P:Tick"), 4);
  EXPECT_EQ(Probe::Count("P:Tock"), 2);
  EXPECT_FALSE(probe->IsInvoking("Tock"));

  // Without a name it cancels every call of the behaviour, here the remaining "Tick".
  probe->CancelInvoke();
  Frames(2);
  EXPECT_EQ(Probe::Count("P:Tick"), 4);
  EXPECT_FALSE(probe->IsInvoking("Tick"));
}

// The name is checked when the call is made, not when it falls due: the error is there before any
// frame, and nothing is left pending.
TEST_F(SchedulerTest, InvokingAnUnknownNameIsLoggedAndIgnored) {
  probe->Invoke("NoSuchMethod", 0.1f);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Probe.NoSuchMethod"));
  EXPECT_FALSE(probe->IsInvoking("NoSuchMethod"));
  EXPECT_EQ(scene.scheduler().PendingCount(), 0u);
}

// Two first steps plus 2 frames of the remaining sequence make 4. With both running it would be 6,
// with neither 2.
TEST_F(SchedulerTest, StopSequenceEndsOneSequenceOnly) {
  const SequenceId first = probe->StartSequence(probe->EveryFrame());
  probe->StartSequence(probe->EveryFrame());
  probe->StopSequence(first);
  Frames(2);
  EXPECT_EQ(Probe::Count("P:Step"), 4);
  EXPECT_EQ(scene.scheduler().RunningCount(*probe), 1);
}

TEST_F(SchedulerTest, ARepeatingCallShorterThanAFrameKeepsItsPace) {
  // A period of a quarter frame: four calls a frame, whatever the frame rate.
  probe->InvokeRepeating("Tick", 0, frame / 4);
  Frames(4);
  EXPECT_EQ(Probe::Count("P:Tick"), 16);
}

TEST_F(SchedulerTest, ALongStallCatchesUpOnlyABoundedNumberOfCalls) {
  probe->InvokeRepeating("Tick", 0.001f, 0.001f);
  scene.Frame(Time::maximumDelta);
  // The bound applies within a single frame, so a tiny period cannot turn one long frame into an
  // unlimited run of calls.
  EXPECT_EQ(Probe::Count("P:Tick"), 8);
}

// The wait is half over when a second scene is created, installed and destroyed again. If that
// restarted the clock, the due time taken from the old one would not be met on the next frame.
TEST_F(SchedulerTest, AFurtherSceneKeepsTheRunningClock) {
  probe->StartSequence(probe->WaitThenNote(2 * frame));
  Frames(1);
  const double before = Time::time();
  {
    Scene further;
    CurrentScene installedFurther{further};
    EXPECT_EQ(Time::time(), before);
  }
  Frames(1);
  EXPECT_EQ(Probe::Count("P:Waited"), 1) << "the wait is met on the frame it names";
}

// Both kinds of wait are stopped at once, one on the next frame and one on a time. The other probe
// and the delayed call act as controls.
TEST_F(SchedulerTest, StopAllSequencesEndsOnlyThatBehavioursSequences) {
  Probe* other = scene.CreateNode("Q")->AddComponent<Probe>();
  probe->StartSequence(probe->EveryFrame());
  probe->StartSequence(probe->WaitThenNote(frame));
  other->StartSequence(other->EveryFrame());
  probe->Invoke("Tick", frame);

  probe->StopAllSequences();
  Frames(2);
  EXPECT_EQ(Probe::Count("P:Step"), 1) << "only the first step, run at the start";
  EXPECT_EQ(Probe::Count("P:Waited"), 0);
  EXPECT_EQ(Probe::Count("Q:Step"), 3) << "another behaviour's sequence runs on";
  EXPECT_EQ(Probe::Count("P:Tick"), 1) << "delayed calls are not sequences";
  EXPECT_EQ(scene.scheduler().RunningCount(*probe), 0);
}

namespace {
// Waits until `*ready`, counting how often it asked, then counts its resumption.
Sequence WaitForReady(const bool* ready, int* asked, int* resumed) {
  // The lambda copies the pointers, not the values, so each question reads the test's current
  // flag. The variables pointed to must outlive the sequence.
  co_await WaitUntil([=] {
    ++*asked;
    return *ready;
  });
  ++*resumed;
}
}  // namespace

TEST_F(SchedulerTest, WaitUntilResumesOnTheFrameItsConditionHolds) {
  bool ready = false;
  int asked = 0, resumed = 0;
  probe->StartSequence(WaitForReady(&ready, &asked, &resumed));
  Frames(3);
  EXPECT_EQ(resumed, 0);
  EXPECT_EQ(asked, 4) << "once as it starts, then once a frame";

  ready = true;
  Frames(1);
  EXPECT_EQ(resumed, 1);
  Frames(2);
  EXPECT_EQ(asked, 5) << "never asked again once met";

  // Fresh counters are used because the first sequence has finished with its own. The resumption
  // is noted inside StartSequence, with no frame run in between.
  int askedAtOnce = 0, resumedAtOnce = 0;
  probe->StartSequence(WaitForReady(&ready, &askedAtOnce, &resumedAtOnce));
  EXPECT_EQ(resumedAtOnce, 1) << "a condition that already holds does not wait";
}
