// The desktop window: opening it, events, presenting, pacing, full screen, addresses.
#include "platform/backend/sdl/SdlBackend.h"

#include <algorithm>
#include <cstdlib>

#include "platform/Log.h"
#include "platform/backend/desktop/DesktopUrlOpener.h"
#include "platform/backend/sdl/SdlInput.h"
#include "platform/backend/sdl/SdlLibrary.h"
#include "platform/render/Image.h"

namespace {

constexpr int defaultWidth = 540;
constexpr int defaultHeight = 960;
constexpr double framesPerSecond = 60;

// The default portrait size, shrunk to fit a smaller screen with room for the title bar.
void WindowSize(const SdlLibrary& sdl, int& width, int& height) {
  width = defaultWidth;
  height = defaultHeight;
  SDL_Rect usable;
  if (sdl.SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.h <= 0) return;
  const int room = usable.h * 9 / 10;
  if (room >= height) return;
  height = room;
  width = room * defaultWidth / defaultHeight;
}

bool HasVariable(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

SDL_Renderer* CreateRenderer(const SdlLibrary& sdl, SDL_Window* window) {
  // Software rendering (a virtual display, a machine without GL) still presents in step.
  SDL_Renderer* renderer = sdl.SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) renderer = sdl.SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  return renderer;
}

// A saved place is used when a strip of its top (where the title bar is) lies on a screen now:
// a screen unplugged since must not leave the window out of reach. Its size is kept within
// that screen's usable area.
constexpr int minimumSide = 160;
constexpr int reachableStrip = 48;

bool FitOnAScreen(const SdlLibrary& sdl, WindowPlacement& place) {
  for (int display = 0; display < sdl.SDL_GetNumVideoDisplays(); ++display) {
    SDL_Rect usable;
    if (sdl.SDL_GetDisplayUsableBounds(display, &usable) != 0) continue;
    const SDL_Rect top{place.x, place.y, place.width, reachableStrip};
    SDL_Rect overlap;
    if (!sdl.SDL_IntersectRect(&top, &usable, &overlap) || overlap.w < reachableStrip) continue;
    place.width = std::clamp(place.width, minimumSide, std::max(minimumSide, usable.w));
    place.height = std::clamp(place.height, minimumSide, std::max(minimumSide, usable.h));
    return true;
  }
  return false;
}

}  // namespace

std::unique_ptr<SdlBackend> SdlBackend::Open(std::string& error, const WindowPlacement* saved) {
  const SdlLibrary* library = SdlLibrary::Load(error);
  if (!library) {
    error = "no window without SDL (" + error + ")";
    return nullptr;
  }
  const SdlLibrary& sdl = *library;
  // Fingers are turned into the pointer by SdlInput; SDL must not also fake mouse events.
  sdl.SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  sdl.SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // The first click on an unfocused window is a tap too, as on a phone.
  sdl.SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // Without either variable there is no desktop to show a window on; asking SDL anyway only
  // adds the display libraries' own complaints to the one line we print.
  if (!HasVariable("DISPLAY") && !HasVariable("WAYLAND_DISPLAY") && !HasVariable("SDL_VIDEODRIVER")) {
    error = "no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    return nullptr;
  }
  if (sdl.SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("no display to open a window on (") + sdl.SDL_GetError() + ")";
    return nullptr;
  }
  // With no display SDL falls back to drivers that show nothing; the game would run unseen.
  const std::string driver = sdl.SDL_GetCurrentVideoDriver();
  if (driver == "offscreen" || driver == "dummy") {
    sdl.SDL_QuitSubSystem(SDL_INIT_VIDEO);
    error = "no display to open a window on (only SDL's " + driver + " video driver is available)";
    return nullptr;
  }
  WindowPlacement place{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED};
  WindowSize(sdl, place.width, place.height);
  if (saved) {
    WindowPlacement wanted = *saved;
    if (FitOnAScreen(sdl, wanted)) place = wanted;
    place.fullscreen = saved->fullscreen;
  }
  const Uint32 flags =
      SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (place.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  SDL_Window* window = sdl.SDL_CreateWindow("Grillory", place.x, place.y, place.width, place.height, flags);
  SDL_Renderer* renderer = window ? CreateRenderer(sdl, window) : nullptr;
  if (!renderer) {
    error = std::string("cannot open a window (") + sdl.SDL_GetError() + ")";
    if (window) sdl.SDL_DestroyWindow(window);
    sdl.SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  return std::unique_ptr<SdlBackend>(new SdlBackend(sdl, window, renderer, place));
}

SdlBackend::SdlBackend(const SdlLibrary& sdl, SDL_Window* window, SDL_Renderer* renderer, const WindowPlacement& opened)
    : sdl(sdl),
      window(window),
      renderer(renderer),
      windowed(opened),
      input(std::make_unique<SdlInput>()),
      start(sdl.SDL_GetPerformanceCounter()) {
  ReadSizes();
  KeepWindowedPlace();
}

SdlBackend::~SdlBackend() {
  if (texture) sdl.SDL_DestroyTexture(texture);
  sdl.SDL_DestroyRenderer(renderer);
  sdl.SDL_DestroyWindow(window);
  sdl.SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlBackend::PollEvents(std::vector<InputEvent>& events) {
  SDL_Event event;
  while (sdl.SDL_PollEvent(&event)) {
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && !event.key.repeat) {
      ToggleFullscreen();
      continue;
    }
    // A resize, full screen or a move to a screen of another density: the sizes may have changed.
    if (event.type == SDL_WINDOWEVENT) {
      ReadSizes();
      KeepWindowedPlace();
    }
    input->Translate(event, points, drawable, events);
  }
}

void SdlBackend::ReadSizes() {
  sdl.SDL_GetWindowSize(window, &points.width, &points.height);
  int width = 0, height = 0;
  if (sdl.SDL_GetRendererOutputSize(renderer, &width, &height) == 0 && width > 0 && height > 0)
    drawable = {width, height};
  else drawable = points;
}

// Outside full screen the window's place and size are the ones to come back to; a window
// opened full screen keeps the ones it was opened with.
void SdlBackend::KeepWindowedPlace() {
  const Uint32 flags = sdl.SDL_GetWindowFlags(window);
  if (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MINIMIZED)) return;
  sdl.SDL_GetWindowPosition(window, &windowed.x, &windowed.y);
  sdl.SDL_GetWindowSize(window, &windowed.width, &windowed.height);
}

WindowPlacement SdlBackend::Placement() const {
  WindowPlacement place = windowed;
  place.fullscreen = (sdl.SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  return place;
}

void SdlBackend::ToggleFullscreen() {
  const bool full = (sdl.SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  if (!full) KeepWindowedPlace();
  if (sdl.SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
    Log::Warning(std::string("cannot switch full screen: ") + sdl.SDL_GetError());
  // Back from full screen the window takes the place it had, also where no window manager
  // puts it back (a window opened full screen gets the place it was opened with).
  if (full) {
    sdl.SDL_SetWindowSize(window, windowed.width, windowed.height);
    sdl.SDL_SetWindowPosition(window, windowed.x, windowed.y);
  }
  ReadSizes();
}

void SdlBackend::SetIcon(const Image& icon) {
  // SDL copies the pixels; the surface only lends them for the call.
  SDL_Surface* surface = sdl.SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<uint32_t*>(icon.Row(0)), icon.Width(), icon.Height(), 32, icon.Width() * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return Log::Warning(std::string("cannot set the window's icon: ") + sdl.SDL_GetError());
  sdl.SDL_SetWindowIcon(window, surface);
  sdl.SDL_FreeSurface(surface);
}

void SdlBackend::Present(const Image& frame) {
  if (frame.Empty() || !FitTexture(frame.Width(), frame.Height())) return;
  sdl.SDL_UpdateTexture(texture, nullptr, frame.Pixels().data(), frame.Width() * 4);
  sdl.SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  sdl.SDL_RenderClear(renderer);
  // A frame made before a resize is stretched over the new size for that one frame.
  sdl.SDL_RenderCopy(renderer, texture, nullptr, nullptr);
  sdl.SDL_RenderPresent(renderer);
  WaitForFrameTime();
}

bool SdlBackend::FitTexture(int width, int height) {
  if (texture && textureSize == FramebufferSize{width, height}) return true;
  if (texture) sdl.SDL_DestroyTexture(texture);
  // The framebuffer's bytes are R, G, B, A in memory, which SDL calls RGBA32 on any host.
  texture = sdl.SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, width, height);
  if (!texture) {
    Log::Error(std::string("cannot make a ") + std::to_string(width) + " x " + std::to_string(height) +
               " texture to show the frame: " + sdl.SDL_GetError());
    textureSize = {};
    return false;
  }
  // Premultiplied pixels copied as they are come out as the frame over black.
  sdl.SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  textureSize = {width, height};
  return true;
}

// Vsync alone is not enough: a software renderer has none, and a 144 Hz screen would run the
// game at 144 frames a second. Frames keep a steady cadence from the previous one; waits are
// whole milliseconds, so a present that vsync already held back is not delayed further.
void SdlBackend::WaitForFrameTime() {
  const uint64_t frequency = sdl.SDL_GetPerformanceFrequency();
  const uint64_t period = static_cast<uint64_t>(static_cast<double>(frequency) / framesPerSecond);
  const uint64_t now = sdl.SDL_GetPerformanceCounter();
  // The first frame, or far behind (a stall, a dragged window): count afresh, never rush.
  if (lastFrame == 0 || now > lastFrame + 2 * period) {
    lastFrame = now;
    return;
  }
  const uint64_t due = lastFrame + period;
  if (now < due) sdl.SDL_Delay(static_cast<uint32_t>((due - now) * 1000 / frequency));
  lastFrame = std::max(due, now);
}

double SdlBackend::Now() const {
  return static_cast<double>(sdl.SDL_GetPerformanceCounter() - start) /
         static_cast<double>(sdl.SDL_GetPerformanceFrequency());
}

void SdlBackend::OpenURL(const std::string& url) {
  Log::Info("OpenURL " + url);
  std::string error;
  if (!DesktopUrlOpener::Open(url, error)) Log::Warning(error);
}
