// A node's own animation: the default placement squash-bounce, stopping it, and scene-set keys.
#include "platform/ui/NodeAnimation.h"

#include "platform/ui/UITestScene.h"

namespace {

// Steps an animation frame by frame and reads the transform it writes to its node. Play starts it,
// and either the last key or Stop ends it, after which other code may change the node. Keys and
// channel switches are the component's defaults or come from scene data.
class NodeAnimationTest : public UITestScene {};

TEST_F(NodeAnimationTest, PlacementSquashesThenSettlesAtItsSize) {
  Node* burger = Make("burger");
  auto* animation = burger->AddComponent<NodeAnimation>();
  animation->Play();
  Step(0.04f, 2);
  EXPECT_GT(burger->localScale.x, 1.05f);  // squashed wide
  EXPECT_LT(burger->localScale.y, 0.95f);
  Step(0.04f, 2);
  EXPECT_GT(burger->localScale.y, 1);  // stretched tall
  Step(0.04f, 10);
  // This is 0.56 s after Play. The comparison is exact, so the end has to write the last key
  // itself.
  EXPECT_EQ(burger->localScale, Vector3::One());
  EXPECT_FALSE(animation->isPlaying());
}

TEST_F(NodeAnimationTest, StopEndsAtTheLastKeyAndWritesNothingMore) {
  Node* burger = Make("burger");
  auto* animation = burger->AddComponent<NodeAnimation>();
  animation->Play();
  Step(0.04f, 2);
  // Stopping at 0.08 s, in mid-squash, must not leave the node deformed.
  animation->Stop();
  EXPECT_EQ(burger->localScale, Vector3::One());
  EXPECT_FALSE(animation->isPlaying());
  burger->localScale = {0.5f, 0.5f, 1};  // another animation takes the node over
  Step(0.04f, 5);
  EXPECT_EQ(burger->localScale, (Vector3{0.5f, 0.5f, 1}));
}

TEST_F(NodeAnimationTest, SceneKeysDriveOnlyTheChannelsSwitchedOn) {
  Node* tray = Make("tray");
  // A scale other than one would reveal any write by the switched-off scale channel.
  tray->localScale = {2, 2, 2};
  auto* animation = tray->AddComponent<NodeAnimation>();
  ASSERT_EQ(
      BindField(*animation, "keys",
                nlohmann::json::parse(R"([{"time": 0, "position": [0, 0]}, {"time": 1, "position": [100, -50]}])")),
      "");
  ASSERT_EQ(BindField(*animation, "animatePosition", true), "");
  ASSERT_EQ(BindField(*animation, "animateScale", false), "");
  animation->Play();
  // Half a second is halfway between the two keys, giving (50, -25).
  Step(0.1f, 5);
  EXPECT_EQ(tray->localPosition, (Vector3{50, -25, 0}));
  EXPECT_EQ(tray->localScale, (Vector3{2, 2, 2}));
  EXPECT_NE(BindField(*animation, "keys", nlohmann::json::parse(R"([{"time": 0, "size": [1, 1]}])")), "");
}

}  // namespace
