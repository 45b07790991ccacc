// The desktop's event translation without a window: fingers become touches with small ids and
// nothing else (which finger drives the pointer is the engine's rule), the mouse is the pointer,
// and a trip to the background is one FocusLost and one FocusGained however SDL reports it.
#include "platform/backend/sdl/SdlInput.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using K = InputEventKind;

// SDL gives finger positions as fractions of the window, 0 to 1, not as pixels.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event event{};
  event.type = type;
  event.tfinger.type = type;
  event.tfinger.fingerId = id;
  event.tfinger.x = x;
  event.tfinger.y = y;
  return event;
}

SDL_Event Window(Uint8 what) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = what;
  return event;
}

// Runs the events through one SdlInput, which remembers fingers and focus between them. Positions
// come out in units of the second size: 0.5 of 200 is 100, and 0.25 of 400 is 100.
std::vector<InputEvent> Translate(SdlInput& input, const std::vector<SDL_Event>& events) {
  std::vector<InputEvent> out;
  for (const SDL_Event& event : events) input.Translate(event, {100, 200}, {200, 400}, out);
  return out;
}

TEST(SdlInput, FingersAreTouchesWithSmallIdsAndNoPointerEvents) {
  SdlInput input;
  const std::vector<InputEvent> out =
      Translate(input, {Finger(SDL_FINGERDOWN, 9001, 0.5f, 0.25f), Finger(SDL_FINGERDOWN, 77, 0.1f, 0.1f),
                        Finger(SDL_FINGERMOTION, 9001, 0.5f, 0.5f), Finger(SDL_FINGERUP, 9001, 0.5f, 0.5f),
                        Finger(SDL_FINGERUP, 77, 0.1f, 0.1f), Finger(SDL_FINGERUP, 5, 0, 0)});
  struct Expected {
    K kind;
    int finger;
    float x, y;
  };
  // Ids are handed out from 0 in order of touching: 9001 becomes 0 and 77 becomes 1. Finger 77
  // keeps id 1 after 9001 has lifted. Its position 0.1, 0.1 becomes 20, 40.
  const std::vector<Expected> expected = {{K::TouchBegan, 0, 100, 100},
                                          {K::TouchBegan, 1, 20, 40},
                                          {K::TouchMoved, 0, 100, 200},
                                          {K::TouchEnded, 0, 100, 200},
                                          {K::TouchEnded, 1, 20, 40}};
  // The sizes must agree before the loop, which indexes both lists with the same i.
  ASSERT_EQ(out.size(), expected.size()) << "a finger never seen going down is dropped";
  for (std::size_t i = 0; i < out.size(); ++i) {
    EXPECT_EQ(out[i].kind, expected[i].kind) << i;
    EXPECT_EQ(out[i].fingerId, expected[i].finger) << i;
    EXPECT_FLOAT_EQ(out[i].x, expected[i].x) << i;
    EXPECT_FLOAT_EQ(out[i].y, expected[i].y) << i;
  }
}

TEST(SdlInput, FocusAndMinimisingMakeOneTripToTheBackground) {
  SdlInput input;
  // Both ways of leaving come first, then both ways of returning. Four window events must shrink
  // to two, so the second report of the same trip adds nothing.
  const std::vector<InputEvent> out =
      Translate(input, {Window(SDL_WINDOWEVENT_FOCUS_LOST), Window(SDL_WINDOWEVENT_MINIMIZED),
                        Window(SDL_WINDOWEVENT_RESTORED), Window(SDL_WINDOWEVENT_FOCUS_GAINED)});
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].kind, K::FocusLost);
  EXPECT_EQ(out[1].kind, K::FocusGained) << "back only when focused and restored";
}

}  // namespace
