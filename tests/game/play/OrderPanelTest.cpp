// The order mechanics on the Timer panel of the shipped scene: matching taps against an
// order, the stack, mistakes, served orders and the draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "game/play/PlayFixture.h"
#include "platform/ui/TextureWidget.h"
#include "platform/ui/TweenAlpha.h"

namespace {

// Each test gets a running Timer round and replaces its random order with SetOrder, so the
// expected pieces are known. Taps then change the lists of items and add-ons still due, the stack
// of pieces, the ticks and the score of the order.
class OrderPanelTest : public PlayFixture {
 protected:
  void SetUp() override {
    LoadGame();
    panel = &StartTimerRound();
  }

  Node& Stack() { return *panel->burger; }
  Node& AdonPictures() { return *panel->adonsParent; }

  // Points into the scene loaded by SetUp and is not owned here; a test that loaded the game again
  // would have to fetch it anew.
  Gameplay_Burger* panel = nullptr;
};

// One order, the taps made on it and the state expected right after the last tap, before any time
// passes. An order completed by an ingredient and one completed by an add-on go to different
// counters, so each served case expects 1 in just one of them.
struct MatchCase {
  const char* name;
  std::vector<int> items;
  std::vector<int> adons;
  std::vector<int> taps;
  bool served;
  int orderScore;
  int burgersServed;  // orders completed by an ingredient
  int adonsServed;    // orders completed by an add-on
  // Empty once the order is served; after a mistake it is the whole order again, bottom bun
  // included.
  std::vector<int> stillExpected;
};

TEST_F(OrderPanelTest, TapsAreMatchedAgainstTheOrder) {
  // In the cases finished by the top bun the score equals the number of ingredients, whatever
  // add-ons were ordered: 14, 13, 1, 3, 2 is five taps but scores 3. The order finished by an
  // add-on scores 6 for four ingredients and three add-ons. In the mashing case each second bun is
  // a mistake, so 40 taps, an even number, end on a freshly armed order with no points.
  const MatchCase cases[] = {
      {"buns and fillings in card order", {1, 3, 4, 2}, {}, {1, 3, 4, 2}, true, 4, 1, 0, {}},
      {"add-ons first, completed by the top bun", {1, 3, 2}, {13, 14}, {14, 13, 1, 3, 2}, true, 3, 1, 0, {}},
      {"add-ons in any order and repeated, completed by an add-on",
       {1, 3, 4, 2},
       {13, 14, 13},
       {14, 1, 13, 3, 4, 2, 13},
       true,
       6,
       0,
       1,
       {}},
      {"fillings out of card order re-arm the order", {1, 3, 4, 2}, {}, {1, 4}, false, 0, 0, 0, {1, 3, 4, 2}},
      {"a wrong first tap", {1, 3, 2}, {}, {3}, false, 0, 0, 0, {1, 3, 2}},
      {"an ingredient after the top bun while add-ons are due",
       {1, 3, 2},
       {13},
       {1, 3, 2, 5},
       false,
       0,
       0,
       0,
       {1, 3, 2}},
      {"a third tap of an add-on ordered twice", {1, 3, 2}, {13, 13}, {13, 13, 13}, false, 0, 0, 0, {1, 3, 2}},
      {"an add-on not on the card", {1, 3, 2}, {13}, {1, 15}, false, 0, 0, 0, {1, 3, 2}},
      {"a mistake takes the thrown pieces' points", {1, 3, 4, 2}, {}, {1, 3, 4, 5, 1, 3, 4, 2}, true, 4, 1, 0, {}},
      {"mashing the bottom bun earns nothing", {1, 3, 2}, {}, std::vector<int>(40, 1), false, 0, 0, 0, {1, 3, 2}},
  };
  for (const MatchCase& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one panel and one manager, so the counts of the previous case must go first.
    Manager().numOfburgers = Manager().numOfadons = 0;
    SetOrder(*panel, c.items, c.adons);
    TapAll(c.taps);
    EXPECT_EQ(panel->currScoreValue, c.orderScore);
    EXPECT_EQ(Manager().numOfburgers, c.burgersServed);
    EXPECT_EQ(Manager().numOfadons, c.adonsServed);
    EXPECT_EQ(panel->ticks[2]->activeSelf(), c.served);
    EXPECT_EQ(panel->itemsInOption, c.stillExpected);
    if (!c.served) {
      // Works on sorted copies, because add-ons may be tapped in any order and only their values
      // and how often they occur matter, as with 13 ordered twice.
      std::vector<int> adons = panel->adonsInOption, ordered = c.adons;
      std::sort(adons.begin(), adons.end());
      std::sort(ordered.begin(), ordered.end());
      EXPECT_EQ(adons, ordered) << "a mistake expects every add-on again";
    }
    Run(1.5);  // the next order, if one was served, and the tray back; the thrown stack is gone
  }
}

TEST_F(OrderPanelTest, AWrongTapWhileTheBottomBunIsExpectedFlashesTheStartHighlight) {
  SetOrder(*panel, {1, 3, 2}, {});
  TweenAlpha& flash = *panel->highlightedImage->GetComponent<TweenAlpha>();
  // Nothing is stacked yet, so there is nothing to throw away: the player gets the flash and the
  // plain error sound instead of the trash.
  Tap(5);
  EXPECT_TRUE(flash.enabled());
  EXPECT_EQ(Plays("wrong_option"), 1);
  EXPECT_EQ(Plays("trash"), 0);

  Tap(1);
  Tap(5);
  EXPECT_EQ(Plays("trash"), 1) << "after the bottom bun a mistake is the trash sound";
  EXPECT_EQ(Plays("warning"), 1);
  // Still 1 from the first mistake, so the two kinds of mistake do not share this sound.
  EXPECT_EQ(Plays("wrong_option"), 1);
}

TEST_F(OrderPanelTest, PiecesStackTenUnitsApartFromFifteen) {
  // The add-on is ordered but never tapped. That keeps the order open, so the finished burger
  // stays on the tray to be measured instead of being served.
  SetOrder(*panel, {1, 3, 4, 5, 2}, {13});
  TapAll({1, 3, 4, 5, 2});
  ASSERT_EQ(Stack().childCount(), 5);
  for (int k = 0; k < 5; ++k) {
    // The five pieces sit at 15, 25, 35, 45 and 55, in tap order from the bottom bun up.
    EXPECT_FLOAT_EQ(Stack().GetChild(k)->localPosition.y, 15 + 10.0f * k);
    EXPECT_TRUE(Stack().GetChild(k)->activeSelf());
  }
  const TextureWidget& topBun = *Stack().GetChild(4)->GetComponent<TextureWidget>();
  EXPECT_EQ(topBun.mainTexture->name, "2");
  EXPECT_EQ(topBun.height, 140) << "each piece keeps its picture's size";
  EXPECT_TRUE(panel->ticks[0]->activeSelf()) << "burger done";
  EXPECT_FALSE(panel->ticks[1]->activeSelf());
  EXPECT_EQ(Plays("item_1") + Plays("item_3") + Plays("item_4") + Plays("item_5") + Plays("item_2"), 5);
}

TEST_F(OrderPanelTest, AMistakeThrowsTheStackAwayButKeepsPiecesOfTheRebuiltOrder) {
  SetOrder(*panel, {1, 3, 4, 2}, {13, 14});
  // After 13, 1 and 3 the next ingredient due is 4, so 5 is the mistake that throws away two
  // burger pieces and one add-on.
  TapAll({13, 1, 3, 5});
  // The height for the next piece goes back to its start at once; otherwise a rebuilt burger would
  // begin in the air at 35.
  EXPECT_EQ(panel->offset, 15);
  EXPECT_EQ(Stack().childCount(), 0);
  // The thrown pieces move to a node beside the stack, which leaves the stack itself empty and
  // ready for taps while they are still animated.
  Node* thrown = Stack().parent()->FindChild("BurgerThrown");
  ASSERT_NE(thrown, nullptr);
  EXPECT_EQ(thrown->childCount(), 2) << "the thrown pieces stay for the throw-away animation";
  Tap(1);  // rebuilding at once, before the thrown pieces are gone
  Run(0.4);
  ASSERT_EQ(Stack().childCount(), 1);
  EXPECT_EQ(Stack().GetChild(0)->GetComponent<TextureWidget>()->mainTexture->name, "1");
  EXPECT_EQ(AdonPictures().childCount(), 0);
  EXPECT_EQ(Stack().parent()->FindChild("BurgerThrown"), nullptr);
  EXPECT_EQ(Stack().parent()->FindChild("AdonsThrown"), nullptr);
  EXPECT_EQ(Stack().localScale.x, 1);
  // The bun tapped during the throw-away counted for the new order, so only the rest is still due.
  EXPECT_EQ(panel->itemsInOption, (std::vector<int>{3, 4, 2}));
}

// The scale at which a piece is seen, as the stack and the tray scale it.
float SeenScale(const Node& piece) {
  float scale = 1;
  // Multiplies the scales up to the root, since a shrink may sit on a parent while the bounce sits
  // on the piece: 0.5 on the parent and 1.1 on the piece are seen as 0.55.
  for (const Node* node = &piece; node; node = node->parent()) scale *= node->localScale.x;
  return scale;
}

TEST_F(OrderPanelTest, TheThrowAwayShrinkPlaysWhateverTheBounceAndTheNextBun) {
  SetOrder(*panel, {1, 3, 4, 2}, {});
  TapAll({1, 3});
  Run(0.1);  // the placement bounce of the filling still plays
  // Must be taken before the mistake, which moves the filling out of the stack. The reference
  // turns false when the node is destroyed, and the end of the test relies on that.
  Ref<Node> filling = Stack().GetChild(1);
  Tap(5);
  Run(0.125);
  ASSERT_TRUE(filling);
  const float halfway = SeenScale(*filling);
  EXPECT_LT(halfway, 0.9f) << "the stack shrinks at once";
  Tap(1);  // the player starts again during the shrink
  // The checks follow the shrink at 0.125, 0.1875 and 0.2375 seconds after the mistake; at about
  // 0.54 the filling must be gone.
  Run(0.0625);
  ASSERT_TRUE(filling);
  EXPECT_LT(SeenScale(*filling), halfway) << "the new bun does not snap the thrown stack back";
  Run(0.05);
  ASSERT_TRUE(filling);
  EXPECT_LT(SeenScale(*filling), 0.3f);
  const Node& bun = *Stack().GetChild(0);
  // The limit lies below 1 because the new bun may still be in its own placement bounce; the exact
  // 1 is checked only after that has ended.
  EXPECT_GT(SeenScale(bun), 0.85f) << "the new stack is not shrunk with the old one";
  Run(0.3);
  EXPECT_FALSE(filling);
  EXPECT_FLOAT_EQ(SeenScale(bun), 1);
}

TEST_F(OrderPanelTest, AdonPicturesTakeTheSlotsOfTheirGroupInTapOrder) {
  struct Case {
    std::vector<int> adons;
    int group;  // -1: no group for this count
  };
  // The group depends on the number of add-ons ordered: one takes group 0, two take group 1 and
  // four take group 2. Three have no group, so no pictures appear, yet the add-ons tick must still
  // come on.
  for (const Case& c : {Case{{16}, 0}, Case{{13, 17}, 1}, Case{{13, 14, 15, 18}, 2}, Case{{13, 14, 15}, -1}}) {
    SCOPED_TRACE(c.adons.size());
    SetOrder(*panel, {1, 3, 2}, c.adons);
    TapAll(c.adons);
    if (c.group < 0) {
      EXPECT_EQ(AdonPictures().childCount(), 0);
      EXPECT_TRUE(panel->ticks[1]->activeSelf()) << "the taps still count";
    } else {
      const Node& group = *panel->adonsPositions[c.group];
      ASSERT_EQ(AdonPictures().childCount(), static_cast<int>(c.adons.size()));
      for (int k = 0; k < AdonPictures().childCount(); ++k) {
        const Node& picture = *AdonPictures().GetChild(k);
        EXPECT_TRUE(picture.activeSelf());
        // The slot follows the tap and not the add-on's number: with 13 and 17, the second tap
        // puts 17 in slot 1.
        EXPECT_EQ(picture.localPosition, group.GetChild(k)->localPosition);
        EXPECT_EQ(picture.GetComponent<TextureWidget>()->mainTexture->name, std::to_string(c.adons[k]));
      }
    }
    Tap(5);  // a mistake clears the pictures
    Run(0.3);
  }
}

TEST_F(OrderPanelTest, AServedOrderIsScoredASecondLaterAndTheNextTakesTapsOnceTheTrayIsBack) {
  panel->scoreLb->text = "0";
  SetOrder(*panel, {1, 3, 2}, {13});
  TapAll({1, 3, 13, 2});
  EXPECT_EQ(panel->scoreAddLb->text, "+3");
  // Taps are shut off as soon as the order is complete, a second before it is scored, so none can
  // reach an order already served.
  EXPECT_FALSE(Button(1).GetComponent<BoxCollider>()->enabled());
  Run(0.9);
  EXPECT_EQ(Manager().numOfTrays, 0);
  // Together with the 0.9 before, this reaches 1.1 seconds and so passes the moment of scoring.
  Run(0.2);
  EXPECT_EQ(Manager().numOfTrays, 1);
  EXPECT_EQ(panel->scoreLb->text, "3");
  EXPECT_EQ(Stack().childCount(), 0);
  EXPECT_EQ(panel->currScoreValue, 0);
  EXPECT_EQ(panel->itemsInOption.front(), 1);
  EXPECT_EQ(panel->itemsInOption, panel->itemsInOptionMirror);
  EXPECT_FALSE(panel->ticks[2]->activeSelf());
  int shownSets = 0;
  // Each active set adds 1, so the sum shows that the previous card was hidden when the new one
  // came up.
  for (const Ref<Node>& set : panel->burgerSets) shownSets += set->activeSelf();
  EXPECT_EQ(shownSets, 1);

  // The slide moves the tray's parent, so its position shows whether the tray is back: still far
  // left at 1.1 seconds, at zero by 1.45.
  const Node& home = *panel->tray->parent();
  EXPECT_LT(home.localPosition.x, -100) << "the empty tray is still sliding in";
  EXPECT_FALSE(Button(1).GetComponent<BoxCollider>()->enabled()) << "no piece lands beside the screen";
  Run(0.35);
  EXPECT_FLOAT_EQ(home.localPosition.x, 0);
  EXPECT_TRUE(Button(1).GetComponent<BoxCollider>()->enabled());
  Tap(1);
  EXPECT_FLOAT_EQ(Stack().GetChild(0)->position().x, home.position().x) << "the piece sits on the tray";
}

TEST_F(OrderPanelTest, TheNoRepeatDrawNeverRepeatsEitherOfTheTwoLastValues) {
  panel->rndList = {0, 1, 2};
  std::vector<int> cycle;
  // The results match a draw from all but the last two places, with the drawn value then moved to
  // the back. Of three values only the front one can be drawn: 0 leaves 1, 2, 0, then 1 leaves 2,
  // 0, 1.
  for (int i = 0; i < 6; ++i) cycle.push_back(panel->GenerateUniqueRandomNumber());
  EXPECT_EQ(cycle, (std::vector<int>{0, 1, 2, 0, 1, 2})) << "three fillings are drawn in turn";

  std::set<int> firstDraws;
  for (int order = 0; order < 200; ++order) {
    // Refilled for each order, so the first draw always starts from the same list and 8 and 9 are
    // the two at the back.
    panel->rndList = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    std::vector<int> drawn;
    for (int i = 0; i < 6; ++i) drawn.push_back(panel->GenerateUniqueRandomNumber());
    firstDraws.insert(drawn[0]);
    for (std::size_t i = 1; i < drawn.size(); ++i) {
      EXPECT_NE(drawn[i], drawn[i - 1]);
      // The second draw has only one before it, so the look two places back starts with the third.
      if (i >= 2) {
        EXPECT_NE(drawn[i], drawn[i - 2]);
      }
    }
  }
  EXPECT_EQ(firstDraws, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7})) << "the last two are never drawn first";
}

TEST_F(OrderPanelTest, OrdersDrawEveryAddOnAndEverySetButTheLast) {
  std::set<int> adons, sets;
  // The draws are random; the many rounds make it very unlikely that an add-on or a set that can
  // be drawn is missed.
  for (int order = 0; order < 400; ++order) {
    panel->itemsInOption.clear();  // as after the order's last tap
    panel->adonsInOption.clear();
    panel->ShowNextOption();
    sets.insert(panel->currentOption);
    adons.insert(panel->adonsInOption.begin(), panel->adonsInOption.end());
    const Node& set = *panel->burgerSets[panel->currentOption];
    // The set's burger node holds only the fillings and the two buns are added to them, so a card
    // with three fillings gives an order of five.
    EXPECT_EQ(static_cast<int>(panel->itemsInOption.size()), set.FindChild("burger")->childCount() + 2);
    EXPECT_EQ(panel->adonsCount, set.FindChild("drinks")->childCount());
  }
  EXPECT_EQ(adons, (std::set<int>{13, 14, 15, 16, 17, 18}));
  const int sets_ = static_cast<int>(panel->burgerSets.size());
  // The count alone would also fit if some other set were left out, so the next check names the
  // last one as the one never drawn.
  EXPECT_EQ(static_cast<int>(sets.size()), sets_ - 1);
  EXPECT_EQ(sets.count(sets_ - 1), 0u);
}

}  // namespace
