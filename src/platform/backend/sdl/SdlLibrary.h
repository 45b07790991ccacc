// The SDL functions the window and the sound device call, taken from SDL's shared library when
// the first of them opens. A headless run, the prefs command and the tests' own runs never map
// SDL and the display, sound and system libraries it pulls in (some fifty), which would cost
// every start their linking.
#pragma once

#include <SDL.h>

#include <string>

struct SdlLibrary {
  decltype(&::SDL_GetError) SDL_GetError;
  decltype(&::SDL_SetHint) SDL_SetHint;
  decltype(&::SDL_InitSubSystem) SDL_InitSubSystem;
  decltype(&::SDL_QuitSubSystem) SDL_QuitSubSystem;
  decltype(&::SDL_GetCurrentVideoDriver) SDL_GetCurrentVideoDriver;
  decltype(&::SDL_GetNumVideoDisplays) SDL_GetNumVideoDisplays;
  decltype(&::SDL_GetDisplayUsableBounds) SDL_GetDisplayUsableBounds;
  decltype(&::SDL_IntersectRect) SDL_IntersectRect;
  decltype(&::SDL_CreateWindow) SDL_CreateWindow;
  decltype(&::SDL_DestroyWindow) SDL_DestroyWindow;
  decltype(&::SDL_GetWindowFlags) SDL_GetWindowFlags;
  decltype(&::SDL_GetWindowSize) SDL_GetWindowSize;
  decltype(&::SDL_SetWindowSize) SDL_SetWindowSize;
  decltype(&::SDL_GetWindowPosition) SDL_GetWindowPosition;
  decltype(&::SDL_SetWindowPosition) SDL_SetWindowPosition;
  decltype(&::SDL_SetWindowFullscreen) SDL_SetWindowFullscreen;
  decltype(&::SDL_SetWindowIcon) SDL_SetWindowIcon;
  decltype(&::SDL_CreateRGBSurfaceWithFormatFrom) SDL_CreateRGBSurfaceWithFormatFrom;
  decltype(&::SDL_FreeSurface) SDL_FreeSurface;
  decltype(&::SDL_CreateRenderer) SDL_CreateRenderer;
  decltype(&::SDL_DestroyRenderer) SDL_DestroyRenderer;
  decltype(&::SDL_GetRendererOutputSize) SDL_GetRendererOutputSize;
  decltype(&::SDL_CreateTexture) SDL_CreateTexture;
  decltype(&::SDL_DestroyTexture) SDL_DestroyTexture;
  decltype(&::SDL_SetTextureBlendMode) SDL_SetTextureBlendMode;
  decltype(&::SDL_UpdateTexture) SDL_UpdateTexture;
  decltype(&::SDL_SetRenderDrawColor) SDL_SetRenderDrawColor;
  decltype(&::SDL_RenderClear) SDL_RenderClear;
  decltype(&::SDL_RenderCopy) SDL_RenderCopy;
  decltype(&::SDL_RenderPresent) SDL_RenderPresent;
  decltype(&::SDL_PollEvent) SDL_PollEvent;
  decltype(&::SDL_GetPerformanceCounter) SDL_GetPerformanceCounter;
  decltype(&::SDL_GetPerformanceFrequency) SDL_GetPerformanceFrequency;
  decltype(&::SDL_Delay) SDL_Delay;
  decltype(&::SDL_OpenAudioDevice) SDL_OpenAudioDevice;
  decltype(&::SDL_PauseAudioDevice) SDL_PauseAudioDevice;
  decltype(&::SDL_CloseAudioDevice) SDL_CloseAudioDevice;

  // The functions of the library version this program was built against, loaded at the first
  // call and kept for the run; null, with `error` naming the library or function, when it is
  // not installed.
  static const SdlLibrary* Load(std::string& error);
};
