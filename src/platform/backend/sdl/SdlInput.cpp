// Event translation: mouse, fingers, keys, quit and focus.
#include "platform/backend/sdl/SdlInput.h"

#include <string>

namespace {

// The key names of InputEvent.h; keys the game has no name for are not reported.
std::string KeyName(SDL_Keycode key) {
  // SDL's codes for letters and digits are their ASCII values, so the cast gives the character
  // itself: SDLK_a becomes "a" and SDLK_7 becomes "7". The code names the key without Shift, so
  // letters come out in lower case.
  if ((key >= SDLK_a && key <= SDLK_z) || (key >= SDLK_0 && key <= SDLK_9))
    return std::string(1, static_cast<char>(key));
  switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return "Escape";
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return "Return";
    case SDLK_SPACE: return "Space";
    case SDLK_BACKSPACE: return "Backspace";
    case SDLK_TAB: return "Tab";
    case SDLK_UP: return "Up";
    case SDLK_DOWN: return "Down";
    case SDLK_LEFT: return "Left";
    case SDLK_RIGHT: return "Right";
    default: return "";
  }
}

// Position and finger stay 0 for events that have neither, such as Quit; the key name is left
// empty because key events are built separately in Translate.
InputEvent At(InputEventKind kind, float x = 0, float y = 0, int finger = 0) { return {kind, x, y, finger, ""}; }

}  // namespace

SdlInput::SdlInput() = default;

void SdlInput::Translate(const SDL_Event& event, FramebufferSize window, FramebufferSize pixels,
                         std::vector<InputEvent>& out) {
  // Mouse coordinates are window points; a high-DPI drawable has more pixels than points.
  const float sx = window.width > 0 ? static_cast<float>(pixels.width) / static_cast<float>(window.width) : 1;
  // A window 600 points high with a drawable of 1200 pixels gives 2, so a click at y 150 is
  // reported at 300. A height of 0 falls back to 1 instead of dividing by zero.
  const float sy = window.height > 0 ? static_cast<float>(pixels.height) / static_cast<float>(window.height) : 1;
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // SDL can also send a touch as an imitation mouse event. The finger cases already report it,
      // so letting this one through would report one tap twice.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
      out.push_back(At(event.type == SDL_MOUSEBUTTONDOWN ? InputEventKind::PointerDown : InputEventKind::PointerUp,
                       static_cast<float>(event.button.x) * sx, static_cast<float>(event.button.y) * sy));
      break;
    case SDL_MOUSEMOTION:
      // Motion is reported whether or not a button is held.
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;
      out.push_back(At(InputEventKind::PointerMove, static_cast<float>(event.motion.x) * sx,
                       static_cast<float>(event.motion.y) * sy));
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: TranslateFinger(event.tfinger, pixels, out); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (event.key.repeat) break;
      const std::string name = KeyName(event.key.keysym.sym);
      if (name.empty()) break;
      out.push_back({event.type == SDL_KEYDOWN ? InputEventKind::KeyDown : InputEventKind::KeyUp, 0, 0, 0, name});
      break;
    }
    case SDL_QUIT: out.push_back(At(InputEventKind::Quit)); break;
    case SDL_WINDOWEVENT: TranslateWindow(event.window, out); break;
    // Phones and tablets say so directly.
    case SDL_APP_WILLENTERBACKGROUND: SetBackground(unfocused, true, out); break;
    // Only the minimized flag changes here. If focus was lost as well, FocusGained waits until
    // that flag clears too.
    case SDL_APP_DIDENTERFOREGROUND: SetBackground(unfocused, false, out); break;
    default: break;
  }
}

// Unlike the mouse, fingers need no point-to-pixel factor: an x of 0.25 on a drawable 1600 pixels
// wide is 400.
void SdlInput::TranslateFinger(const SDL_TouchFingerEvent& finger, FramebufferSize pixels,
                               std::vector<InputEvent>& out) {
  const InputEventKind kind = finger.type == SDL_FINGERDOWN     ? InputEventKind::TouchBegan
                              : finger.type == SDL_FINGERMOTION ? InputEventKind::TouchMoved
                                                                : InputEventKind::TouchEnded;
  const int slot = fingers.Slot(finger.fingerId, kind);
  if (slot < 0) return;  // a twenty-first finger, or one that went down before we were looking
  // Finger positions are fractions of the window.
  out.push_back(
      At(kind, finger.x * static_cast<float>(pixels.width), finger.y * static_cast<float>(pixels.height), slot));
}

void SdlInput::TranslateWindow(const SDL_WindowEvent& window, std::vector<InputEvent>& out) {
  switch (window.event) {
    // Each case changes one flag and passes the other back as it stands, so the two causes of
    // being in the background stay independent.
    case SDL_WINDOWEVENT_FOCUS_LOST: SetBackground(true, minimized, out); break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: SetBackground(false, minimized, out); break;
    case SDL_WINDOWEVENT_MINIMIZED: SetBackground(unfocused, true, out); break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED: SetBackground(unfocused, false, out); break;
    default: break;
  }
}

// Minimising and then losing focus sends FocusLost on the first call and nothing on the second.
// Restoring alone still leaves the window unfocused, so FocusGained comes only when focus returns.
void SdlInput::SetBackground(bool focusLost, bool minimised, std::vector<InputEvent>& out) {
  // Must be read before the two flags are overwritten, or no change would ever be seen.
  const bool wasBackground = unfocused || minimized;
  unfocused = focusLost;
  minimized = minimised;
  const bool background = unfocused || minimized;
  if (background != wasBackground)
    out.push_back(At(background ? InputEventKind::FocusLost : InputEventKind::FocusGained));
}
