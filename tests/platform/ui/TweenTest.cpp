// Tween progress: styles, reverse, reset, delay, the enabled flag, the time scale and the
// finished notifications; easing curve end points.
#include "platform/ui/Tween.h"

#include <vector>

#include "platform/scene/Reflect.h"
#include "platform/ui/TweenAlpha.h"
#include "platform/ui/TweenPosition.h"
#include "platform/ui/TweenRotation.h"
#include "platform/ui/TweenScale.h"
#include "platform/ui/Widget.h"
#include "platform/ui/UITestScene.h"

namespace {

// Counts the finished notifications that a scene binding delivers by method name.
class FinishCounter : public Behaviour {
  GRILLORY_BEHAVIOUR(FinishCounter)
 public:
  int finished = 0;
  void TweenDone() { ++finished; }
};
// The scene binding finds TweenDone through this name.
GRILLORY_REGISTER(FinishCounter, Behaviour) { type.Method("TweenDone", &FinishCounter::TweenDone); }

// Holds one tween node at a time and counts its finished callbacks. The count is not cleared by
// MakeTween, so a test that makes several tweens has to zero it between them.
class TweenTest : public UITestScene {
 protected:
  // A position tween from x 0 to x 100 over one second, on a fresh node.
  TweenPosition* MakeTween(TweenStyle style, bool enabled = true) {
    // Removing the old node keeps the name "moved" unique, and it also ends the life of any tween
    // pointer returned earlier.
    if (node) scene.DestroyImmediate(node);
    node = Make("moved");
    TweenPosition* tween = node->AddComponent<TweenPosition>();
    tween->from = {0, 0, 0};
    tween->to = {100, 0, 0};
    tween->style = style;
    tween->onFinishedAction = [this] { ++finishedCount; };
    tween->SetEnabled(enabled);
    Step(0);  // the tween starts in this frame, with no time passing
    return tween;
  }
  float X() const { return node->localPosition.x; }

  Node* node = nullptr;
  int finishedCount = 0;
};

TEST_F(TweenTest, StylesOverTimeOnATimeline) {
  struct Case {
    TweenStyle style;
    float elapsed;  // seconds after start, in 0.05 s frames
    float x;
    bool running;
    int finished;
  };
  // Only Once reports an end. At 1.25 s Loop is 0.25 s into its second run, at x 25, while
  // PingPong is 0.25 s into the way back, at 75. At 2.5 s PingPong is halfway through its third
  // leg, moving forward again.
  const Case cases[] = {
      {TweenStyle::Once, 0.5f, 50, true, 0},      {TweenStyle::Once, 1.0f, 100, false, 1},
      {TweenStyle::Once, 2.0f, 100, false, 1},  // stops at `to`, finished once
      {TweenStyle::Loop, 0.5f, 50, true, 0},      {TweenStyle::Loop, 1.25f, 25, true, 0},
      {TweenStyle::Loop, 2.5f, 50, true, 0},  // starts over at `from` each second
      {TweenStyle::PingPong, 0.5f, 50, true, 0},  {TweenStyle::PingPong, 1.25f, 75, true, 0},
      {TweenStyle::PingPong, 1.75f, 25, true, 0}, {TweenStyle::PingPong, 2.5f, 50, true, 0},
  };
  for (const Case& c : cases) {
    finishedCount = 0;
    TweenPosition* tween = MakeTween(c.style);
    // Adding 0.5 rounds to the nearest frame count. A quotient just below 25 would otherwise be
    // cut to 24 and lose a frame.
    Step(0.05f, static_cast<int>(c.elapsed / 0.05f + 0.5f));
    EXPECT_NEAR(X(), c.x, 0.01f) << static_cast<int>(c.style) << " at " << c.elapsed;
    EXPECT_EQ(tween->enabled(), c.running) << static_cast<int>(c.style) << " at " << c.elapsed;
    EXPECT_EQ(finishedCount, c.finished) << static_cast<int>(c.style) << " at " << c.elapsed;
  }
}

TEST_F(TweenTest, ReverseRunsBackToFromAndFinishesThere) {
  TweenPosition* tween = MakeTween(TweenStyle::Once);
  Step(0.1f, 10);
  ASSERT_EQ(finishedCount, 1);
  // The finished tween is disabled at x 100, so this call has to start it again from there: 0.3 s
  // later it is at 70.
  tween->PlayReverse();
  Step(0.1f, 3);
  EXPECT_NEAR(X(), 70, 0.01f);
  EXPECT_FALSE(tween->isForward());
  Step(0.1f, 10);
  EXPECT_NEAR(X(), 0, 0.01f);
  EXPECT_EQ(finishedCount, 2);
}

TEST_F(TweenTest, ResetToBeginningShowsFromEvenAfterReverse) {
  TweenPosition* tween = MakeTween(TweenStyle::Once);
  Step(0.1f, 5);
  tween->PlayReverse();
  Step(0.1f, 2);
  // The tween was at x 30 and running backwards. The reset must show `from` at once, without a
  // frame step, and must not take the reversed direction as a reason to show `to`.
  tween->ResetToBeginning();
  EXPECT_EQ(X(), 0);
  tween->PlayForward();
  Step(0.1f, 4);
  EXPECT_NEAR(X(), 40, 0.01f);
}

TEST_F(TweenTest, DelayHoldsTheValueThenCountsOnlyTheRestOfTheFrame) {
  TweenPosition* tween = MakeTween(TweenStyle::Once, false);
  tween->delay = 0.25f;
  // -5 lies outside the tween's 0 to 100, so any value it wrote would show.
  node->localPosition = {-5, 0, 0};
  tween->PlayForward();
  Step(0.1f, 2);
  EXPECT_EQ(X(), -5);  // still waiting
  Step(0.1f);          // 0.05 s of this frame is past the delay
  // Three frames make 0.3 s, less the 0.25 s delay. Dropping the remainder would give 0, and
  // counting the whole frame would give 10.
  EXPECT_NEAR(X(), 5, 0.01f);
}

TEST_F(TweenTest, DisabledTweenDoesNotMoveUntilPlayed) {
  TweenPosition* tween = MakeTween(TweenStyle::Once, false);
  node->localPosition = {-5, 0, 0};
  Step(0.1f, 5);
  EXPECT_EQ(X(), -5);
  // PlayForward also enables the tween, which was created disabled.
  tween->PlayForward();
  Step(0.1f, 5);
  EXPECT_NEAR(X(), 50, 0.01f);
  // Disabling freezes the value where it is and does not jump to the end.
  tween->SetEnabled(false);
  Step(0.1f, 5);
  EXPECT_NEAR(X(), 50, 0.01f);
}

TEST_F(TweenTest, TimeScaleZeroStallsTheTweenAndItsDelay) {
  TweenPosition* tween = MakeTween(TweenStyle::Once);
  Step(0.1f, 3);
  Time::SetTimeScale(0);
  // Unscaled, these 2 s would be more than enough to finish the tween.
  Step(0.1f, 20);
  EXPECT_NEAR(X(), 30, 0.01f);
  tween->delay = 0.1f;
  // Playing again keeps the progress at 30 but waits out the new delay first.
  tween->PlayForward();
  Step(0.1f, 5);
  EXPECT_NEAR(X(), 30, 0.01f);
  Time::SetTimeScale(1);
  // Of these 0.2 s, the delay takes 0.1 and the rest moves x from 30 to 40. Had the delay run out
  // during the stall, x would be 50.
  Step(0.1f, 2);
  EXPECT_NEAR(X(), 40, 0.01f);
}

TEST_F(TweenTest, SceneBindingAndCallbackEachHearFinishedOnce) {
  TweenPosition* tween = MakeTween(TweenStyle::Once);
  auto* counter = node->AddComponent<FinishCounter>();
  ASSERT_EQ(BindField(*tween, "onFinished", nlohmann::json::array({{{"target", "moved"}, {"method", "TweenDone"}}})),
            "");
  // Two frames run past the end, so a notification repeated each frame would show up as a higher
  // count.
  Step(0.1f, 12);
  EXPECT_EQ(counter->finished, 1);
  EXPECT_EQ(finishedCount, 1);
}

TEST_F(TweenTest, ACallbackMayReplayTheTweenItFinished) {
  TweenPosition* tween = MakeTween(TweenStyle::Once);
  tween->onFinishedAction = [&] {
    ++finishedCount;
    // Forward takes 1.0 s and the remaining 0.5 s runs back to 50. The tween must not disable
    // itself after this callback returns, or the replay would stop at once. The check on the count
    // prevents another replay at the far end.
    if (finishedCount == 1) tween->PlayReverse();
  };
  Step(0.1f, 15);
  EXPECT_NEAR(X(), 50, 0.01f);
  EXPECT_TRUE(tween->enabled());
}

TEST_F(TweenTest, EachKindDrivesItsOwnProperty) {
  Node* target = Make("target");
  auto* widget = target->AddComponent<Widget>();
  auto* scale = target->AddComponent<TweenScale>();
  // Only `to` is set on each tween, so the midpoints below also rely on the default `from` values,
  // 1 for scale and alpha and 0 for rotation, and on the default duration of one second.
  scale->to = {2, 2, 2};
  auto* rotation = target->AddComponent<TweenRotation>();
  rotation->to = {0, 0, 90};
  auto* fade = target->AddComponent<TweenAlpha>();
  fade->to = 0;
  Step(0.1f, 5);  // a new behaviour starts and animates in its first frame
  EXPECT_NEAR(target->localScale.x, 1.5f, 0.01f);
  EXPECT_NEAR(target->localEulerAngles.z, 45, 0.01f);
  EXPECT_NEAR(widget->alpha, 0.5f, 0.01f);
}

TEST_F(TweenTest, BeginStartsFromTheCurrentValue) {
  Node* target = Make("target");
  target->localScale = {1.3f, 1.3f, 1};
  // No `from` is given: the tween takes the node's scale of 1.3. Ten frames of 0.1 s cover its one
  // second, and z has to reach 0 along with the others.
  TweenScale::Begin(*target, 1, {1.4f, 1.4f, 0});
  Step(0.1f, 10);
  EXPECT_NEAR(target->localScale.x, 1.4f, 1e-4f);
  EXPECT_NEAR(target->localScale.z, 0, 1e-4f);
}

TEST_F(TweenTest, StyleAndEaseBindByNameAndRejectOthers) {
  TweenPosition* tween = MakeTween(TweenStyle::Once);
  EXPECT_EQ(BindField(*tween, "style", "pingPong"), "");
  EXPECT_EQ(tween->style, TweenStyle::PingPong);
  EXPECT_EQ(BindField(*tween, "ease", "easeInOut"), "");
  EXPECT_EQ(tween->ease, Ease::EaseInOut);
  // An unknown name and a number in place of a name must both return an error text.
  EXPECT_NE(BindField(*tween, "style", "bounce"), "");
  EXPECT_NE(BindField(*tween, "ease", 3), "");
}

TEST(Easing, CurvesStartAtZeroEndAtOneAndKeepTheirShape) {
  struct Case {
    Ease ease;
    float atQuarter;
  };
  // With t = 0.25, EaseIn is t * t = 0.0625, EaseOut is 1 - 0.75 * 0.75 = 0.4375 and EaseInOut is
  // 2 * t * t = 0.125. These values tell apart curves that share the same end points.
  const Case cases[] = {{Ease::Linear, 0.25f},     {Ease::EaseIn, 0.0625f}, {Ease::EaseOut, 0.4375f},
                        {Ease::EaseInOut, 0.125f}, {Ease::Bounce, 0.4727f}, {Ease::Back, 0.8174f}};
  for (const Case& c : cases) {
    EXPECT_NEAR(Easing::Evaluate(c.ease, 0), 0, 1e-5f) << Easing::Name(c.ease);
    EXPECT_NEAR(Easing::Evaluate(c.ease, 1), 1, 1e-5f) << Easing::Name(c.ease);
    EXPECT_NEAR(Easing::Evaluate(c.ease, 0.25f), c.atQuarter, 1e-3f) << Easing::Name(c.ease);
  }
  EXPECT_GT(Easing::Evaluate(Ease::Back, 0.7f), 1);  // overshoots before settling
}

}  // namespace
