// Labels: the text the game reads back survives scene binding and copying; a label
// without a set size measures its text; a label scales while a scale tween or animation plays
// on its node or above, and is at rest otherwise.
#include "platform/ui/Label.h"

#include "platform/ui/TweenScale.h"
#include "platform/ui/UIText.h"
#include "platform/ui/ValueAnimation.h"
#include "platform/ui/UITestScene.h"

namespace {

// Treats a label's text as data and as the source of its size. Text and alignment are set through
// BindField, and a copied node must carry the current text. Size is measured from the text until a
// width and height are set.
class LabelTest : public UITestScene {};

TEST_F(LabelTest, TextRoundTripsThroughSceneDataAndCopies) {
  Node* panel = Make("panel");
  auto* label = Make("scoreLb", panel)->AddComponent<Label>();
  ASSERT_EQ(BindField(*label, "text", "0"), "");
  // The game keeps its number in the text itself, so the copy below must hold 15 and not the bound
  // 0.
  label->text = std::to_string(std::stoi(label->text) + 15);
  EXPECT_EQ(label->text, "15");
  Node* copy = scene.Instantiate(*panel, nullptr);
  EXPECT_EQ(copy->FindChild("scoreLb")->GetComponent<Label>()->text, "15");
  EXPECT_EQ(BindField(*label, "alignment", "right"), "");
  EXPECT_EQ(label->alignment, HAlign::Right);
  // The error for an unknown alignment lists an accepted name in quotes.
  EXPECT_NE(BindField(*label, "alignment", "justify").find("\"left\""), std::string::npos);
}

TEST_F(LabelTest, MeasuresItsTextWhenNoSizeIsSet) {
  auto* label = Make("goalLb")->AddComponent<UIText>();
  label->fontSize = 40;
  label->text = "Goal: 30M";
  const Vector2 oneLine = label->Size();
  EXPECT_GT(oneLine.x, 100);
  EXPECT_GT(oneLine.y, 30);
  label->text = "Oops..\n\nSo Close";
  // Two line breaks make three lines, so the empty middle one must add height too.
  EXPECT_GT(label->Size().y, 2.5f * oneLine.y);
  label->width = 500;
  label->height = 80;
  EXPECT_EQ(label->Size(), (Vector2{500, 80}));
}

TEST_F(LabelTest, ScalesOnlyWhileAScaleTweenOrAnimationPlaysOnItOrAbove) {
  Node* panel = Make("panel");
  auto* label = Make("goLb", panel)->AddComponent<Label>();
  EXPECT_FALSE(label->Scaling());
  TweenScale* pop = TweenScale::Begin(label->node(), 0.35f, Vector3{2.2f, 2.2f, 1});
  EXPECT_TRUE(label->Scaling());
  Step(1 / 60.0f, 30);
  EXPECT_FALSE(pop->enabled()) << "a finished tween disables itself";
  EXPECT_FALSE(label->Scaling());
  ValueAnimation::ScaleTo(*panel, Vector3{0.9f, 0.9f, 1}, 0.5f, Ease::Linear, "");
  EXPECT_TRUE(label->Scaling());
  Step(1 / 60.0f, 40);
  EXPECT_FALSE(label->Scaling());
}

}  // namespace
