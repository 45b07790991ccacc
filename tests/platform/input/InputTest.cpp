// The per-frame input state: the press truth table of the mouse button and of keys, the
// y-up pointer position, and the phases of touches, including a finger that comes and
// goes between two frames.
#include "platform/input/Input.h"

#include <gtest/gtest.h>

namespace {

using K = InputEventKind;

// The three helpers fill InputEvent by position as kind, x, y, id, name, so reordering its members
// would silently change what they build.
InputEvent Pointer(K kind, float x = 0, float y = 0) { return {kind, x, y}; }
InputEvent KeyEvent(K kind, const char* name) { return {kind, 0, 0, 0, name}; }
InputEvent Finger(K kind, int id, float x, float y) { return {kind, x, y, id}; }

// One row of the table: the state before the frame, the events that arrive within that single
// frame, and the three answers expected after it. The rows use pointer kinds, and the key test
// translates them.
struct PressCase {
  const char* name;
  bool heldBefore;
  std::vector<K> events;
  // Down and up are edges seen during the frame, while held is the state at its end. A press and
  // release in one frame therefore gives down and up true but held false.
  bool down, held, up;
};

// The truth table written above Input.
const std::vector<PressCase> kPressCases = {
    {"nothing while up", false, {}, false, false, false},
    {"press", false, {K::PointerDown}, true, true, false},
    {"nothing while held", true, {}, false, true, false},
    {"release", true, {K::PointerUp}, false, false, true},
    {"press and release", false, {K::PointerDown, K::PointerUp}, true, false, true},
    {"release and press again", true, {K::PointerUp, K::PointerDown}, true, true, true},
    {"release while up", false, {K::PointerUp}, false, false, false},
};

TEST(Input, MouseButtonFollowsThePressTruthTable) {
  for (const PressCase& c : kPressCases) {
    // Input keeps its state in statics, so without the reset a row that ends held, such as
    // "press", would leak into the next one.
    Input::Reset();
    // The earlier press gets a frame of its own, so its down edge has passed by the frame under
    // test: "nothing while held" expects held but not down.
    if (c.heldBefore) Input::BeginFrame({Pointer(K::PointerDown)}, 100);
    std::vector<InputEvent> events;
    for (K kind : c.events) events.push_back(Pointer(kind));
    Input::BeginFrame(events, 100);
    EXPECT_EQ(Input::GetMouseButtonDown(0), c.down) << c.name;
    EXPECT_EQ(Input::GetMouseButton(0), c.held) << c.name;
    EXPECT_EQ(Input::GetMouseButtonUp(0), c.up) << c.name;
    EXPECT_FALSE(Input::GetMouseButton(1)) << "only button 0 exists";
  }
}

TEST(Input, KeysFollowThePressTruthTableByName) {
  for (const PressCase& c : kPressCases) {
    Input::Reset();
    if (c.heldBefore) Input::BeginFrame({KeyEvent(K::KeyDown, "Escape")}, 100);
    std::vector<InputEvent> events;
    // Anything other than PointerDown becomes KeyUp, which is enough because the rows hold only
    // PointerDown and PointerUp. A row with another kind would need a mapping here.
    for (K kind : c.events) events.push_back(KeyEvent(kind == K::PointerDown ? K::KeyDown : K::KeyUp, "Escape"));
    Input::BeginFrame(events, 100);
    EXPECT_EQ(Input::GetKeyDown("Escape"), c.down) << c.name;
    EXPECT_EQ(Input::GetKey("Escape"), c.held) << c.name;
    EXPECT_EQ(Input::GetKeyUp("Escape"), c.up) << c.name;
    // A key that no event named reads as up, even in the rows that leave Escape held.
    EXPECT_FALSE(Input::GetKey("u"));
  }
}

TEST(Input, PointerPositionIsYUpFromTheBottomLeft) {
  Input::Reset();
  // Events measure y downwards from the top and the second argument is the screen height, so y 30
  // of 100 becomes 100 - 30 = 70.
  Input::BeginFrame({Pointer(K::PointerMove, 10, 30)}, 100);
  EXPECT_EQ(Input::mousePosition(), (Vector3{10, 70, 0}));
  Input::BeginFrame({}, 100);
  EXPECT_EQ(Input::mousePosition(), (Vector3{10, 70, 0})) << "the pointer stays where it was";
}

TEST(Input, TouchesReportEachPhaseOnceInOrderOfFingers) {
  Input::Reset();
  Input::BeginFrame({Finger(K::TouchBegan, 4, 1, 0), Finger(K::TouchBegan, 9, 2, 0)}, 10);
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 4);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).position, (Vector2{1, 10}));

  // Finger 4 sends nothing and so turns Stationary, yet it keeps index 0. A touch stays listed
  // without events until it ends.
  Input::BeginFrame({Finger(K::TouchMoved, 9, 5, 5)}, 10);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(1).position, (Vector2{5, 5}));

  // Lifted and cancelled fingers are still listed in the frame that reports them, and drop out at
  // the next BeginFrame.
  Input::BeginFrame({Finger(K::TouchEnded, 4, 1, 0), Finger(K::TouchCanceled, 9, 5, 5)}, 10);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Canceled);
  Input::BeginFrame({}, 10);
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST(Input, AFingerThatComesAndGoesBetweenFramesStillBegins) {
  Input::Reset();
  // A touch has one phase per frame, so the end is held back: this frame says Began, the following
  // empty one says Ended, and the third lists nothing.
  Input::BeginFrame({Finger(K::TouchBegan, 1, 3, 3), Finger(K::TouchEnded, 1, 3, 3)}, 10);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  Input::BeginFrame({}, 10);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  Input::BeginFrame({}, 10);
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST(Input, TheFirstFingerDownDrivesThePointerUntilItLifts) {
  Input::Reset();
  Input::BeginFrame({Finger(K::TouchBegan, 4, 10, 0)}, 100);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::mousePosition(), (Vector3{10, 100, 0}));
  // Finger 9 goes down and moves while finger 4 drives, so neither event may press the button or
  // shift the pointer from (10, 100).
  Input::BeginFrame({Finger(K::TouchBegan, 9, 50, 50), Finger(K::TouchMoved, 9, 60, 60)}, 100);
  EXPECT_FALSE(Input::GetMouseButtonDown(0)) << "a second finger is only a touch";
  EXPECT_EQ(Input::mousePosition(), (Vector3{10, 100, 0}));
  Input::BeginFrame({Finger(K::TouchMoved, 4, 20, 0)}, 100);
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::mousePosition(), (Vector3{20, 100, 0}));
  // The lifting event carries a position too, and the pointer takes it: x goes from 20 to 30 in
  // the same frame as the release.
  Input::BeginFrame({Finger(K::TouchEnded, 4, 30, 0)}, 100);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(Input::mousePosition(), (Vector3{30, 100, 0}));
  Input::BeginFrame({Finger(K::TouchEnded, 9, 60, 60)}, 100);
  EXPECT_FALSE(Input::GetMouseButtonUp(0)) << "the finger still down when the first lifted never drove";
  // The mouse button can report both edges in one frame, unlike the touch, whose end waits for the
  // next one.
  Input::BeginFrame({Finger(K::TouchBegan, 2, 5, 5), Finger(K::TouchEnded, 2, 5, 5)}, 100);
  EXPECT_TRUE(Input::GetMouseButtonDown(0) && Input::GetMouseButtonUp(0)) << "a quick tap presses and releases";
  Input::BeginFrame({}, 100);
  EXPECT_FALSE(Input::GetMouseButtonUp(0)) << "the touch's deferred end does not release twice";
}

}  // namespace
