// The Maker panel on the shipped scene: the bun rules, the add-on slots, delete as an undo
// stack and the bell, played as tap sequences with the panel's state checked after each
// step; then the set-up, the way out and a tallest burger that still fits the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/play/GameplayBurgerCreator.h"
#include "game/play/PlayFixture.h"
#include "platform/ui/TweenAlpha.h"
#include "platform/ui/TweenPosition.h"
#include "platform/ui/Widget.h"

namespace {

// Taps are written as plain numbers and become clicks on the colliders of the shipped Maker panel,
// whose fields, child nodes and buttons are then compared with the expected state. OpenMaker loads
// the game and enters the panel through mode selection, Press delivers a tap, Step and Run let
// time pass, and ExpectTray compares the result. A table of tap sequences covers stacking,
// refusals and undo; the tests after it look at positions, the timing of the bell, leaving the
// panel and the layout. Child counts are right after a delete only once a frame has ended.
constexpr const char* makerPath = "UIRoot/Camera/MakerMode";
// Taps that are not item numbers.
constexpr int deleteTap = -1;
// Negative, to keep clear of the item numbers 1 to 18.
constexpr int bellTap = -2;

// What the tray and the buttons show after a step.
struct TrayState {
  // The height of the topmost piece: 5 on an empty tray and 10 more for each piece, so 21 pieces
  // give 5 + 210 = 215. Add-ons do not change it.
  float offset;
  // How many add-on slots are taken, 0 to 4, and so also the index of the next free one.
  int adonPos;
  // True as soon as anything lies on the tray, even a lone add-on, and false again once the last
  // placement is deleted; it does not mean that the bell was rung.
  bool isServed;
  int pieces;    // stack pieces on the tray
  int pictures;  // add-on pictures on the tray
  bool ingredientsOn;
  bool adonsOn;
};

struct TapStep {
  std::vector<int> taps;
  TrayState after;
  // A step that names a highlight must also play the refusal sound once, and a step without one
  // must not play it. The ignored fifth add-on is of the second sort.
  const char* flashed = nullptr;  // the highlight this step flashes, if any
};

struct TapSequence {
  const char* name;
  std::vector<TapStep> steps;
};

// The bottom bun and `fillings` fillings, cycling through the ten.
std::vector<int> BunAndFillings(int fillings) {
  std::vector<int> taps{1};
  // The remainder keeps the items within 3 to 12: k = 9 gives 12 and k = 10 gives 3 again, so
  // twenty fillings use each one twice.
  for (int k = 0; k < fillings; ++k) taps.push_back(3 + k % 10);
  return taps;
}

// OpenMaker has to run before the other helpers, which look their nodes up in the loaded scene by
// path at each call.
class MakerTest : public PlayFixture {
 protected:
  // Mode selection's Maker tile, open after four won days, leads to the panel.
  GameplayBurgerCreator& OpenMaker() {
    LoadGame({{"TotalDaysCount", 5}});
    Navigation().PushPanel(GameState::ModeSelection);
    Step(1);
    scene->FindPath("UIRoot/Camera/ModeSelection/Modes/MakerBtn")->GetComponent<BoxCollider>()->Click();
    Step(1);
    return *scene->FindObjectOfType<GameplayBurgerCreator>();
  }

  Node& Maker(const std::string& path) { return *scene->FindPath(std::string(makerPath) + "/" + path); }
  BoxCollider& Collider(int item) { return *Maker("Buttons/" + std::to_string(item)).GetComponent<BoxCollider>(); }
  // A tap as the input router delivers it: only an enabled collider takes it.
  void Press(const std::string& path) {
    BoxCollider& collider = *Maker(path).GetComponent<BoxCollider>();
    if (collider.enabled()) collider.Click();
  }
  void Press(int tap) {
    Press(tap == deleteTap ? std::string("Tools/DeleteBtn")
          : tap == bellTap ? std::string("Tools/BellBtn")
                           : "Buttons/" + std::to_string(tap));
  }
  // A live button takes taps and shows in full; a closed one takes none and is dimmed.
  bool Live(int item) {
    return Collider(item).enabled() && Maker("Buttons/" + std::to_string(item)).GetComponent<Widget>()->alpha == 1;
  }
  // Not the opposite of Live: a button that takes taps but is dimmed, or shows in full but takes
  // none, is neither, and fails both checks.
  bool Closed(int item) {
    return !Collider(item).enabled() && Maker("Buttons/" + std::to_string(item)).GetComponent<Widget>()->alpha < 1;
  }
  bool AllOn(int first, int last) {
    bool on = true;
    for (int item = first; item <= last; ++item) on = on && Live(item);
    return on;
  }
  // Not the negation of AllOn either: a mix of live and closed buttons fails both.
  bool AllOff(int first, int last) {
    bool off = true;
    for (int item = first; item <= last; ++item) off = off && Closed(item);
    return off;
  }

  void ExpectTray(const GameplayBurgerCreator& maker, const TrayState& want) {
    EXPECT_EQ(maker.offset, want.offset);
    EXPECT_EQ(maker.adonPos, want.adonPos);
    EXPECT_EQ(maker.isServed, want.isServed);
    EXPECT_EQ(maker.burger->childCount(), want.pieces);
    EXPECT_EQ(maker.adonsParent->childCount(), want.pictures);
    // Pieces and add-ons share this one list, with one entry per placement.
    EXPECT_EQ(maker.ingredients.size(), static_cast<std::size_t>(want.pieces + want.pictures));
    // Items 1 and 2 are the bottom and top bun, 3 to 12 the fillings and 13 to 18 the add-ons.
    EXPECT_TRUE(want.ingredientsOn ? AllOn(1, 12) : AllOff(1, 12)) << "ingredient buttons";
    EXPECT_TRUE(want.adonsOn ? AllOn(13, 18) : AllOff(13, 18)) << "add-on buttons";
  }
  static bool Flashing(const Ref<Node>& highlight) {
    return highlight->GetComponent<TweenAlpha>()->isActiveAndEnabled();
  }
};

TEST_F(MakerTest, TapSequencesKeepTheStackTheTrayAndTheButtonsInStep) {
  const bool on = true, off = false;
  // Each state lists offset, add-ons placed, isServed, pieces, pictures, ingredient buttons and
  // add-on buttons. A delete opens the ingredient buttons only if fewer than 21 pieces remain:
  // going from 22 to 21 keeps them closed, from 21 to 20 opens them. In the closed burger of four
  // pieces, taking back the add-on opens them although the top bun stays.
  const TapSequence sequences[] = {
      {"a filling on an empty tray is refused; the bottom bun goes to 15",
       {{{3}, {5, 0, false, 0, 0, on, on}, "highlightImage1"}, {{1}, {15, 0, true, 1, 0, on, on}}}},
      {"21 pieces fill the stack; only the top bun follows, at 225",
       {{BunAndFillings(20), {215, 0, true, 21, 0, on, on}},
        {{4}, {215, 0, true, 21, 0, on, on}, "highlightImage2"},
        {{2}, {225, 0, true, 22, 0, off, on}},
        {{deleteTap}, {215, 0, true, 21, 0, off, on}},
        {{deleteTap}, {205, 0, true, 20, 0, on, on}}}},
      {"a closed burger takes add-ons; deleting one opens every button",
       {{{1, 3, 4, 2}, {45, 0, true, 4, 0, off, on}},
        {{13}, {45, 1, true, 4, 1, off, on}},
        {{deleteTap}, {45, 0, true, 4, 0, on, on}}}},
      {"four add-ons fill the tray, a fifth is ignored, a deleted slot is taken again",
       {{{13, 14, 15, 16}, {5, 4, true, 0, 4, on, on}},
        {{17}, {5, 4, true, 0, 4, on, on}},
        {{deleteTap}, {5, 3, true, 0, 3, on, on}},
        {{18}, {5, 4, true, 0, 4, on, on}}}},
      {"deleting every placement leaves nothing to serve",
       {{{1, 13, 5}, {25, 1, true, 2, 1, on, on}},
        {{deleteTap, deleteTap, deleteTap}, {5, 0, false, 0, 0, on, on}},
        {{deleteTap, bellTap}, {5, 0, false, 0, 0, on, on}}}},
  };
  for (const TapSequence& sequence : sequences) {
    SCOPED_TRACE(sequence.name);
    NewRun();
    GameplayBurgerCreator& maker = OpenMaker();
    for (std::size_t s = 0; s < sequence.steps.size(); ++s) {
      SCOPED_TRACE("step " + std::to_string(s + 1));
      const TapStep& step = sequence.steps[s];
      // Plays are counted over the whole run, so the step's own refusals are the difference from
      // this figure.
      const int refusals = Plays("wrong_option");
      for (int tap : step.taps) Press(tap);
      Step(1);  // deleted nodes go at the end of the frame
      ExpectTray(maker, step.after);
      const std::string flashed = step.flashed ? step.flashed : "";
      EXPECT_EQ(Flashing(maker.highlightImage1), flashed == "highlightImage1");
      EXPECT_EQ(Flashing(maker.highlightImage2), flashed == "highlightImage2");
      EXPECT_EQ(Plays("wrong_option") - refusals, step.flashed ? 1 : 0);
      // Comes after the checks, which must catch the flash while it runs; without the wait the
      // next step would still see this highlight flashing.
      Run(1);  // flashes and placements settle
    }
  }
}

TEST_F(MakerTest, PiecesStandTenApartFromFifteenAndAddOnsTakeTheirSlots) {
  GameplayBurgerCreator& maker = OpenMaker();
  // Add-ons are mixed in on purpose: items 1, 3, 4 and 2 must still land at 15, 25, 35 and 45,
  // with no gap where an add-on came between.
  for (int tap : {1, 3, 13, 4, 14, 2}) Press(tap);
  ASSERT_EQ(maker.burger->childCount(), 4);
  const char* pictures[] = {"1", "3", "4", "2"};
  for (int k = 0; k < 4; ++k) {
    const Node& piece = *maker.burger->GetChild(k);
    EXPECT_TRUE(piece.activeSelf());
    EXPECT_FLOAT_EQ(piece.localPosition.y, 15 + 10.0f * k);
    EXPECT_EQ(piece.GetComponent<TextureWidget>()->mainTexture->name, pictures[k]);
  }
  EXPECT_EQ(maker.burger->GetChild(3)->GetComponent<TextureWidget>()->height, 140) << "pieces keep their size";
  const Node& group = *maker.adonsPositions[2];
  ASSERT_EQ(maker.adonsParent->childCount(), 2);
  for (int k = 0; k < 2; ++k) {
    EXPECT_EQ(maker.adonsParent->GetChild(k)->localPosition, group.GetChild(k)->localPosition);
    EXPECT_EQ(maker.adonsParent->GetChild(k)->GetComponent<TextureWidget>()->mainTexture->name, std::to_string(13 + k));
  }
  // What each placement added to the height, in tap order: 10 for a piece, 0 for an add-on. This
  // fits the undo in the sequences, where deleting a piece lowers offset by 10 and deleting an
  // add-on leaves it.
  EXPECT_EQ(maker.offsetToRemove, (std::vector<int>{10, 10, 0, 10, 0, 10}));
  EXPECT_EQ(Plays("item_1") + Plays("item_3") + Plays("item_4") + Plays("item_2"), 4);
  EXPECT_EQ(Plays("adon_13") + Plays("adon_14"), 2);
}

TEST_F(MakerTest, TheBellServesTheTrayAndAnEmptyOneComesBack) {
  GameplayBurgerCreator& maker = OpenMaker();
  Press(bellTap);
  EXPECT_EQ(Plays("target_done"), 1) << "an empty tray: the bell only rings";
  EXPECT_FALSE(maker.tray->GetComponent<TweenPosition>()->isActiveAndEnabled());
  EXPECT_TRUE(AllOn(1, 18));

  for (int tap : {1, 5, 2, 16}) Press(tap);
  Press(bellTap);
  EXPECT_EQ(Plays("target_done"), 2);
  EXPECT_TRUE(maker.tray->GetComponent<TweenPosition>()->isActiveAndEnabled()) << "the tray slides away";
  EXPECT_TRUE(AllOff(1, 18));
  // The last placement was add-on 16, so that is what goes, and the three pieces stay.
  Press(deleteTap);
  Step(1);
  EXPECT_EQ(maker.adonsParent->childCount(), 0) << "delete still takes back while serving";
  EXPECT_TRUE(AllOn(1, 18)) << "and opens the buttons below a full stack";
  // A second top bun is accepted because the delete opened the buttons; the clearing below must
  // take this late piece as well.
  Press(2);
  Step(1);
  EXPECT_EQ(maker.burger->childCount(), 4);
  // Still short of one second after the bell, even with the two single frames before it; the next
  // 0.2 s pass that mark.
  Run(0.9);
  EXPECT_EQ(maker.burger->childCount(), 4) << "cleared one second after the bell";
  Run(0.2);
  ExpectTray(maker, {5, 0, false, 0, 0, true, true});
  Run(1);
  EXPECT_EQ(Maker("TrayHome").localPosition.x, 0) << "the empty tray is back in place";
  EXPECT_EQ(maker.tray->localPosition.x, 0);
}

TEST_F(MakerTest, TheBellAgainWhileServingClearsASecondTime) {
  GameplayBurgerCreator& maker = OpenMaker();
  Press(1);
  Press(bellTap);
  Run(0.5);
  const float away = maker.tray->localPosition.x;
  // The two bells are half a second apart, so the tray is cleared at about 1.0 s and again at
  // about 1.5 s.
  Press(bellTap);  // the bell itself stays live while serving
  EXPECT_EQ(Plays("target_done"), 2);
  Run(0.2);
  EXPECT_EQ(maker.tray->localPosition.x, away) << "the served tray is not sent out a second time";
  Run(0.4);
  ExpectTray(maker, {5, 0, false, 0, 0, true, true});
  // Placed at about 1.1 s, after the first clearing. The wait to about 1.6 s takes in the second
  // one, which removes this bun too.
  Press(1);
  EXPECT_TRUE(maker.isServed);
  Run(0.5);
  ExpectTray(maker, {5, 0, false, 0, 0, true, true});
}

TEST_F(MakerTest, SetUpFadesInAndTheWayOutLeavesNothingBehind) {
  GameplayBurgerCreator& maker = OpenMaker();
  EXPECT_EQ(Manager().gameMode, GameMode::MakerMode);
  EXPECT_TRUE(maker.transparentImage->GetComponent<TweenAlpha>()->isActiveAndEnabled());
  ExpectTray(maker, {5, 0, false, 0, 0, true, true});
  ASSERT_EQ(maker.itemsColliders.size(), 18u);
  // The list must be in item order, with button n at index n - 1.
  for (int n = 1; n <= 18; ++n) EXPECT_EQ(maker.itemsColliders[n - 1]->node().name, std::to_string(n));
  ASSERT_EQ(maker.adonsPositions.size(), 3u);
  // Four add-ons fit on the tray, and each takes its position from a child of this group.
  EXPECT_GE(maker.adonsPositions[2]->childCount(), 4);
  for (const Ref<Node>& node : {maker.burger, maker.tray, maker.adonsParent, maker.highlightImage1,
                                maker.highlightImage2, maker.transparentImage})
    EXPECT_TRUE(node);
  EXPECT_TRUE(maker.itemTxt);

  for (int tap : {1, 3, 13}) Press(tap);
  // Leaves with a half-built burger, so that anything carried over would show when the panel opens
  // again.
  Navigation().PopMenu();
  Step(1);
  EXPECT_EQ(Navigation().NavigationStackPeek(), GameState::ModeSelection);
  Navigation().PushPanel(GameState::MakerMode);
  Step(1);
  // Looked up anew after the return instead of relying on the earlier reference.
  GameplayBurgerCreator& again = *scene->FindObjectOfType<GameplayBurgerCreator>();
  ExpectTray(again, {5, 0, false, 0, 0, true, true});

  Press("ButtonBar/MenuBtn");
  Run(0.5);
  Press("ButtonBar/HomeBtn");
  Step(1);
  EXPECT_EQ(Navigation().NavigationStackPeek(), GameState::MainMenu);
  // Going home must leave the main menu alone on the stack, with no mode selection or Maker panel
  // beneath it.
  EXPECT_EQ(Navigation().navigationStack.size(), 1u);
}

// Rectangles in reference units overlap when they share more than an edge.
bool Overlap(const UIRect& a, const UIRect& b) {
  // The comparisons are strict, so spans of 0 to 10 and 10 to 20 touch without overlapping.
  return a.xMin < b.xMax && b.xMin < a.xMax && a.yMin < b.yMax && b.yMin < a.yMax;
}

TEST_F(MakerTest, TheTallestBurgerStaysOnScreenAndClearOfEveryButton) {
  GameplayBurgerCreator& maker = OpenMaker();
  for (int tap : BunAndFillings(20)) Press(tap);
  // The top bun is the 22nd piece, the most a stack can hold, and the four add-ons after it fill
  // every slot.
  Press(2);
  for (int tap : {13, 14, 15, 16}) Press(tap);
  // Lets the placements settle, so that the rectangles measured below are the final ones.
  Run(1);
  ASSERT_EQ(maker.burger->childCount(), 22);
  UIRect stack = maker.burger->GetChild(0)->GetComponent<Widget>()->WorldRect();
  for (int k = 1; k < maker.burger->childCount(); ++k) {
    const UIRect piece = maker.burger->GetChild(k)->GetComponent<Widget>()->WorldRect();
    // Grows one rectangle around all pieces, so the checks also cover the widest piece and not
    // only the topmost.
    stack = {std::min(stack.xMin, piece.xMin), std::min(stack.yMin, piece.yMin), std::max(stack.xMax, piece.xMax),
             std::max(stack.yMax, piece.yMax)};
  }
  EXPECT_GE(stack.xMin, -360);
  EXPECT_LE(stack.xMax, 360);
  EXPECT_LE(stack.yMax, 640);
  for (const BoxCollider* collider : scene->FindObjectsOfType<BoxCollider>()) {
    const Widget* button = collider->node().GetComponent<Widget>();
    // The rfind from position 0 tests for a leading makerPath, so buttons of other panels are
    // passed over, as are colliders that have no widget to measure.
    if (!button || collider->node().Path().rfind(makerPath, 0) != 0) continue;
    EXPECT_FALSE(Overlap(stack, button->WorldRect())) << collider->node().Path();
  }
  // The add-on pictures must stay visible beside the stack too.
  for (int k = 0; k < maker.adonsParent->childCount(); ++k)
    EXPECT_FALSE(Overlap(stack, maker.adonsParent->GetChild(k)->GetComponent<Widget>()->WorldRect())) << "add-on " << k;
}

}  // namespace
