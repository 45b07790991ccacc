// SdlBackend: the desktop device. It owns a resizable portrait window titled "Grillory"
// (540 x 960 points, smaller when the screen is, high-DPI aware; F11 toggles full screen), or
// where a saved WindowPlacement puts it when that is still on a screen, a
// renderer with vsync and one streaming texture the finished frame is copied into. Frames
// are paced to 60 a second even where vsync is missing or faster. Input comes from SdlInput.
//
// This header keeps SDL's own headers out of the files that include it; SDL's library is opened
// by Open (SdlLibrary.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/Backend.h"
#include "platform/backend/sdl/WindowPlacement.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SdlLibrary;
class SdlInput;

class SdlBackend final : public Backend {
 public:
  // Null with `error` saying why when no window can be opened (no display, most often, or no SDL).
  static std::unique_ptr<SdlBackend> Open(std::string& error, const WindowPlacement* saved = nullptr);
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  void PollEvents(std::vector<InputEvent>& events) override;
  // The drawable's size in pixels.
  FramebufferSize Size() const override { return drawable; }
  void Present(const Image& frame) override;
  double Now() const override;
  void OpenURL(const std::string& url) override;
  std::string PlatformName() const override { return "LinuxPlayer"; }
  // The window's icon, from a straight-alpha picture.
  void SetIcon(const Image& icon);
  // Where the window is now, to open it there on the next run.
  WindowPlacement Placement() const;

 private:
  SdlBackend(const SdlLibrary& sdl, SDL_Window* window, SDL_Renderer* renderer, const WindowPlacement& opened);
  void ReadSizes();
  void KeepWindowedPlace();
  void ToggleFullscreen();
  bool FitTexture(int width, int height);
  void WaitForFrameTime();

  const SdlLibrary& sdl;
  SDL_Window* window;
  SDL_Renderer* renderer;
  SDL_Texture* texture = nullptr;
  FramebufferSize textureSize;
  FramebufferSize points;
  FramebufferSize drawable;
  WindowPlacement windowed;  // the last place and size outside full screen
  std::unique_ptr<SdlInput> input;
  uint64_t start;
  uint64_t lastFrame = 0;  // performance counter when the last frame was due
};
