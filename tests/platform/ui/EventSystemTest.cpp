// Tap routing through the real UI hit test: the topmost enabled collider gets the tap,
// disabled and inactive ones let it through, a press that ends elsewhere clicks nothing,
// dragging a scroll view is no tap, and every finger (and the mouse) is a pointer of its own.
#include "platform/ui/EventSystem.h"

#include <gtest/gtest.h>

#include "CurrentScene.h"
#include "app/SceneLoader.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Scene.h"
#include "platform/ui/BoxCollider.h"
#include "platform/ui/ButtonWidget.h"

namespace {

// Records the nodes of the buttons that called it.
class TapProbe : public Behaviour {
  GRILLORY_BEHAVIOUR(TapProbe)

 public:
  // Names in the order of the taps, so tests can check the sequence as well as the number.
  std::vector<std::string> tapped;
  // The scene data sets passOwnNode on each button, so the argument is the node of the button that
  // was tapped.
  void Tapped(Node* button) { tapped.push_back(button->name); }
};

}  // namespace

// The scene text refers to the component and its method by these strings, so both must be
// registered under exactly these names before it is loaded.
GRILLORY_REGISTER(TapProbe, Behaviour) { type.Method("Tapped", &TapProbe::Tapped); }

namespace {

// On a 720 x 1280 framebuffer one reference unit is one pixel and (0, 0) is pixel (360, 640).
// Back covers pixels x 260..460, y 540..740; Front, drawn above it, x 360..460, y 590..690;
// the scroll view x 60..260, y 1040..1140 with its button Item in the middle.
constexpr const char* kScene = R"({"nodes": [
  {"name": "Probe", "components": [{"type": "TapProbe"}]},
  {"name": "Canvas", "components": [{"type": "UIRoot"}], "children": [
    {"name": "Back", "components": [
      {"type": "Widget", "width": 200, "height": 200, "depth": 1},
      {"type": "ButtonWidget", "onClick": [{"target": "Probe", "method": "Tapped", "passOwnNode": true}]},
      {"type": "BoxCollider"}]},
    {"name": "Front", "position": [50, 0], "components": [
      {"type": "Widget", "width": 100, "height": 100, "depth": 2},
      {"type": "ButtonWidget", "onClick": [{"target": "Probe", "method": "Tapped", "passOwnNode": true}]},
      {"type": "BoxCollider"}]},
    {"name": "View", "position": [-200, -450], "components": [
      {"type": "ScrollView", "width": 200, "height": 100, "movement": "horizontal", "restrictWithinPanel": false}],
     "children": [{"name": "Panel", "children": [{"name": "Item", "components": [
       {"type": "Widget", "width": 80, "height": 80, "depth": 3},
       {"type": "ButtonWidget", "onClick": [{"target": "Probe", "method": "Tapped", "passOwnNode": true}]},
       {"type": "BoxCollider"}]}]}]}]}]})";

// Loads the scene text afresh for each test, feeds pointer events to the router and reads the taps
// from the probe. Events go through the real hit test, so the pixel positions used in the tests
// depend on both the layout above and the framebuffer size given in Send.
class EventSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<std::string> errors;
    // The loading is done in SetUp and not in a constructor because a fatal assertion returns from
    // its function, which a constructor does not allow. If the text does not load, the test ends
    // here, before the lookup below.
    ASSERT_TRUE(SceneLoader::LoadText(scene, kScene, "taps.json", errors)) << ::testing::PrintToString(errors);
    probe = scene.FindPath("Probe")->GetComponent<TapProbe>();
  }

  // One call stands for one frame's input. The size must stay 720 x 1280, or the pixel positions
  // no longer fall on the intended buttons.
  void Send(std::vector<InputEvent> events) { router.Process(scene, events, 720, 1280); }
  // Press and release arrive in the same batch, so a tap must work even when both fall in one
  // frame. No finger id is given: this is the mouse.
  void Tap(float x, float y) { Send({{InputEventKind::PointerDown, x, y}, {InputEventKind::PointerUp, x, y}}); }
  // The id tells the fingers apart, and a test must use the same one from touch to lift.
  static InputEvent Finger(InputEventKind kind, int id, float x, float y) { return {kind, x, y, id}; }
  ButtonState StateOf(const char* path) { return scene.FindPath(path)->GetComponent<ButtonWidget>()->state(); }

  Scene scene;

  CurrentScene installedScene{scene};
  // Kept for the whole test, because a press is remembered from one Send to the next.
  EventSystem router;
  TapProbe* probe = nullptr;
};

using Names = std::vector<std::string>;

// The first point lies in both buttons and goes to Front, which has the higher depth. The second
// is left of Front, in Back alone, and the third hits nothing.
TEST_F(EventSystemTest, TheTopmostColliderUnderThePointerGetsTheTap) {
  Tap(400, 640);
  Tap(300, 640);
  Tap(100, 100);
  EXPECT_EQ(probe->tapped, (Names{"Front", "Back"}));
}

TEST_F(EventSystemTest, DisabledAndInactiveCollidersLetTheTapThrough) {
  scene.FindPath("Canvas/Front")->GetComponent<BoxCollider>()->SetEnabled(false);
  Tap(400, 640);
  // Switched on again so that the second tap passes through because of the inactive node alone.
  scene.FindPath("Canvas/Front")->GetComponent<BoxCollider>()->SetEnabled(true);
  scene.FindPath("Canvas/Front")->SetActive(false);
  Tap(400, 640);
  EXPECT_EQ(probe->tapped, (Names{"Back", "Back"}));
}

// Only the button is switched off, its collider is not. The hit test still stops at Front, so Back
// does not get the tap either.
TEST_F(EventSystemTest, ADisabledButtonStillCatchesItsTap) {
  scene.FindPath("Canvas/Front")->GetComponent<ButtonWidget>()->clickable = false;
  Tap(400, 640);
  EXPECT_TRUE(probe->tapped.empty());
}

TEST_F(EventSystemTest, APressEndingOnAnotherColliderClicksNothing) {
  Send({{InputEventKind::PointerDown, 400, 640}});
  // Called without an id, it answers for the mouse.
  EXPECT_EQ(router.pressedCollider(), scene.FindPath("Canvas/Front")->GetComponent<BoxCollider>());
  EXPECT_EQ(scene.FindPath("Canvas/Front")->GetComponent<ButtonWidget>()->state(), ButtonState::Pressed);
  // At x 300 the pointer has left Front, which starts at 360, and is over Back. Neither is
  // clicked: Front lost the pointer and Back was never pressed.
  Send({{InputEventKind::PointerMove, 300, 640}, {InputEventKind::PointerUp, 300, 640}});
  // The reverse case: the press lands on empty space and the release on Front.
  Send({{InputEventKind::PointerDown, 100, 100}, {InputEventKind::PointerUp, 400, 640}});
  EXPECT_TRUE(probe->tapped.empty());
  EXPECT_EQ(router.pressedCollider(), nullptr);
  EXPECT_NE(scene.FindPath("Canvas/Front")->GetComponent<ButtonWidget>()->state(), ButtonState::Pressed);
}

TEST_F(EventSystemTest, DraggingAScrollViewIsNoTapButASmallWobbleIs) {
  Node* panel = scene.FindPath("Canvas/View/Panel");
  Send({{InputEventKind::PointerDown, 160, 1090}});
  // The pointer moves 40 pixels right and 10 down. The view's movement is horizontal, so only the
  // 40 reach the panel.
  Send({{InputEventKind::PointerMove, 200, 1100}});
  Send({{InputEventKind::PointerUp, 200, 1100}});
  EXPECT_TRUE(probe->tapped.empty());
  EXPECT_EQ(panel->localPosition.x, 40) << "the panel followed the pointer sideways only";
  EXPECT_EQ(panel->localPosition.y, 0);

  // The panel still stands 40 to the right, so the middle of Item is now at x 200 instead of 160.
  // A move of 5 pixels is too small to count as a drag, and the tap goes through.
  Send({{InputEventKind::PointerDown, 200, 1090}});
  Send({{InputEventKind::PointerMove, 205, 1090}, {InputEventKind::PointerUp, 205, 1090}});
  EXPECT_EQ(probe->tapped, (Names{"Item"}));
}

using K = InputEventKind;

// Two thumbs that overlap: B touches before A lifts, in both orders of lifting.
TEST_F(EventSystemTest, OverlappingFingersEachTapWhatTheyPressed) {
  struct Case {
    const char* name;
    std::vector<InputEvent> events;  // one frame each
    Names tapped;
  };
  // A presses Front and B presses Back, at two points where the hit test gives different buttons.
  const InputEvent aDown = Finger(K::TouchBegan, 0, 400, 640), aUp = Finger(K::TouchEnded, 0, 400, 640);
  const InputEvent bDown = Finger(K::TouchBegan, 1, 300, 640), bUp = Finger(K::TouchEnded, 1, 300, 640);
  const std::vector<Case> cases = {
      {"A down, B down, A up, B up", {aDown, bDown, aUp, bUp}, {"Front", "Back"}},
      {"A down, B down, B up, A up", {aDown, bDown, bUp, aUp}, {"Back", "Front"}},
      {"all in one frame", {}, {"Back", "Front"}},
  };
  for (const Case& c : cases) {
    // The cases share one scene and one probe, so the taps of the case before must go.
    probe->tapped.clear();
    // An empty list marks the case in which all four events arrive in one batch; the loop below
    // then has nothing to send.
    if (c.events.empty()) Send({aDown, bDown, bUp, aUp});
    for (const InputEvent& event : c.events) Send({event});
    // The order of the names follows the order of lifting, not of touching: with B lifted first,
    // "Back" comes first.
    EXPECT_EQ(probe->tapped, c.tapped) << c.name;
    EXPECT_NE(StateOf("Canvas/Front"), ButtonState::Pressed) << c.name;
    EXPECT_NE(StateOf("Canvas/Back"), ButtonState::Pressed) << c.name;
  }
}

// The finger has id 0 and taps Back while the mouse holds Front. If the two shared one press, the
// finger's lift would end the mouse's as well and the last release would tap nothing.
TEST_F(EventSystemTest, TheMouseIsOneMorePointer) {
  Send({{K::PointerDown, 400, 640}});
  Send({Finger(K::TouchBegan, 0, 300, 640)});
  Send({Finger(K::TouchEnded, 0, 300, 640)});
  EXPECT_EQ(probe->tapped, (Names{"Back"}));
  EXPECT_EQ(StateOf("Canvas/Front"), ButtonState::Pressed) << "the finger left the mouse's press alone";
  Send({{K::PointerUp, 400, 640}});
  EXPECT_EQ(probe->tapped, (Names{"Back", "Front"}));
}

// Both points lie inside Front. When both fingers lift on the button it is clicked once, and the
// first lift already takes it out of the pressed state.
TEST_F(EventSystemTest, TwoFingersOnOneButtonMakeOneTap) {
  Send({Finger(K::TouchBegan, 0, 400, 640)});
  Send({Finger(K::TouchBegan, 1, 410, 650)});
  Send({Finger(K::TouchEnded, 0, 400, 640)});
  EXPECT_EQ(StateOf("Canvas/Front"), ButtonState::Normal);
  Send({Finger(K::TouchEnded, 1, 410, 650)});
  EXPECT_EQ(probe->tapped, (Names{"Front"}));

  // The first finger slides off: the second one's press still taps.
  probe->tapped.clear();
  Send({Finger(K::TouchBegan, 0, 400, 640), Finger(K::TouchBegan, 1, 410, 650)});
  // The finger moves to empty space and gives up its own press; the button stays pressed as long
  // as another finger holds it.
  Send({Finger(K::TouchMoved, 0, 100, 100)});
  EXPECT_EQ(StateOf("Canvas/Front"), ButtonState::Pressed) << "the second finger still holds it";
  Send({Finger(K::TouchEnded, 0, 100, 100)});
  Send({Finger(K::TouchEnded, 1, 410, 650)});
  EXPECT_EQ(probe->tapped, (Names{"Front"}));
}

// One finger presses Front and the other Back, so the loss of the first press can be told from the
// fate of the second.
TEST_F(EventSystemTest, AFingerThatSlidesOffOrIsCanceledLosesOnlyItsOwnPress) {
  Send({Finger(K::TouchBegan, 0, 400, 640), Finger(K::TouchBegan, 1, 300, 640)});
  Send({Finger(K::TouchMoved, 0, 100, 100)});
  // The press is dropped on the move itself, without waiting for the lift.
  EXPECT_EQ(router.pressedCollider(0), nullptr);
  EXPECT_EQ(StateOf("Canvas/Front"), ButtonState::Normal) << "slid off: released at once";
  Send({Finger(K::TouchMoved, 0, 400, 640)});
  Send({Finger(K::TouchEnded, 0, 400, 640)});
  EXPECT_TRUE(probe->tapped.empty()) << "coming back does not press again";
  // The second finger has not moved, and its tap arrives although the other one lost its press.
  Send({Finger(K::TouchEnded, 1, 300, 640)});
  EXPECT_EQ(probe->tapped, (Names{"Back"}));

  Send({Finger(K::TouchBegan, 2, 400, 640)});
  // The touch is canceled right on the button where it began, so a lift at this point would have
  // been a tap.
  Send({Finger(K::TouchCanceled, 2, 400, 640)});
  EXPECT_EQ(probe->tapped, (Names{"Back"})) << "a canceled touch taps nothing";
  EXPECT_EQ(StateOf("Canvas/Front"), ButtonState::Normal);
}

// Both fingers begin on Item, which covers x 120 to 200. The second moves 60 pixels without
// effect; the first moves 30 and the panel follows by exactly that, so the other finger's way is
// not added.
TEST_F(EventSystemTest, AScrollViewFollowsTheFingerThatStartedTheDrag) {
  Node* panel = scene.FindPath("Canvas/View/Panel");
  Send({Finger(K::TouchBegan, 0, 160, 1090)});
  Send({Finger(K::TouchBegan, 1, 190, 1090)});
  Send({Finger(K::TouchMoved, 1, 250, 1090)});
  EXPECT_EQ(panel->localPosition.x, 0) << "the second finger does not drag";
  Send({Finger(K::TouchMoved, 0, 190, 1090)});
  EXPECT_EQ(panel->localPosition.x, 30);
  // The dragging finger lifts over Item, which has moved along with it, and still taps nothing,
  // since its press became a drag.
  Send({Finger(K::TouchEnded, 0, 190, 1090)});
  Send({Finger(K::TouchEnded, 1, 250, 1090)});
  EXPECT_TRUE(probe->tapped.empty()) << "a drag is no tap";
}

}  // namespace
