// ScaleTo: the scale over time, the completion message sent once, and chaining from it.
#include "platform/ui/ValueAnimation.h"

#include "platform/scene/Reflect.h"
#include "platform/ui/UITestScene.h"

namespace {

// Pulses like the scene helper: each completion starts the other half.
class Pulse : public Behaviour {
  GRILLORY_BEHAVIOUR(Pulse)
 public:
  int bigDone = 0, normalDone = 0;
  void ToBigDone() {
    ++bigDone;
    // Starts the way back from within the completion call, so a new animation must be accepted
    // while the finished one is reporting.
    ValueAnimation::ScaleTo(node(), {1, 1, 1}, 0.5f, Ease::Linear, "ToNormalDone");
  }
  void ToNormalDone() { ++normalDone; }
};
GRILLORY_REGISTER(Pulse, Behaviour) {
  // ScaleTo is given its completion method as a string; these are the names it can use.
  type.Method("ToBigDone", &Pulse::ToBigDone);
  type.Method("ToNormalDone", &Pulse::ToNormalDone);
}

class ValueAnimationTest : public UITestScene {
 protected:
  ValueAnimationTest() {
    node = Make("pulse");
    pulse = node->AddComponent<Pulse>();
    // Every animation here starts from 2, the scale it finds on the node.
    node->localScale = {2, 2, 2};
  }
  Node* node;
  Pulse* pulse;
};

TEST_F(ValueAnimationTest, ScalesFromTheCurrentScaleAndCallsTheMethodOnceWhenDone) {
  pulse->bigDone = -100;  // no chaining into the second half here
  ValueAnimation::ScaleTo(*node, {0.9f, 0.9f, 0.9f}, 0.5f, Ease::Linear, "ToNormalDone");
  Step(0.05f, 5);
  // Halfway through the half second: 2 + (0.9 - 2) * 0.5 = 1.45.
  EXPECT_NEAR(node->localScale.x, 1.45f, 1e-3f);
  Step(0.05f, 5);
  EXPECT_NEAR(node->localScale.x, 0.9f, 1e-5f);
  // A further second of frames past the end would expose a message sent twice.
  Step(0.05f, 20);
  EXPECT_EQ(pulse->normalDone, 1);
}

TEST_F(ValueAnimationTest, TheCompletionMayStartTheNextAnimation) {
  ValueAnimation::ScaleTo(*node, {0.9f, 0.9f, 0.9f}, 0.5f, Ease::Linear, "ToBigDone");
  Step(0.05f, 10);
  EXPECT_EQ(pulse->bigDone, 1);
  Step(0.05f, 5);
  // The second half runs from 0.9 to 1 and is midway after 0.25 seconds.
  EXPECT_NEAR(node->localScale.x, 0.95f, 1e-3f);
  Step(0.05f, 10);
  EXPECT_EQ(pulse->bigDone, 1);
  EXPECT_EQ(pulse->normalDone, 1);
  EXPECT_NEAR(node->localScale.x, 1, 1e-5f);
}

TEST_F(ValueAnimationTest, ANewScaleToReplacesTheRunningOne) {
  ValueAnimation::ScaleTo(*node, {0, 0, 0}, 1, Ease::Linear, "ToBigDone");
  Step(0.1f, 5);
  // Takes over at half time. The replaced animation must drop its message too, hence the zero for
  // bigDone, although the 1.2 seconds that follow would have finished it.
  ValueAnimation::ScaleTo(*node, {3, 3, 3}, 1, Ease::EaseOut, "ToNormalDone");
  Step(0.1f, 12);
  EXPECT_EQ(pulse->bigDone, 0);
  EXPECT_EQ(pulse->normalDone, 1);
  EXPECT_EQ(node->localScale, (Vector3{3, 3, 3}));
}

TEST_F(ValueAnimationTest, TimeScaleZeroHoldsIt) {
  ValueAnimation::ScaleTo(*node, {1, 1, 1}, 0.5f, Ease::Linear, "ToNormalDone");
  Time::SetTimeScale(0);
  Step(0.1f, 20);
  // Compared exactly: two seconds of frames at time scale zero must not move the scale at all.
  EXPECT_EQ(node->localScale.x, 2);
  EXPECT_EQ(pulse->normalDone, 0);
}

}  // namespace
