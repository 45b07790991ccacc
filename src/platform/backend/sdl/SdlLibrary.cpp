// Opening SDL by the name of the version the program was built against.
#include "platform/backend/sdl/SdlLibrary.h"

#include "platform/backend/desktop/RuntimeLibrary.h"

namespace {

// Builds the whole table in one pass, so the functions and any error travel together in one value
// that Load can keep.
LoadedLibrary<SdlLibrary> LoadAll() {
  LoadedLibrary<SdlLibrary> loaded;
  RuntimeLibrary sdl("SDL", loaded.error);
  // The soname of SDL 2.
  void* library = sdl.Open("libSDL2-2.0.so.0");
  SdlLibrary& s = loaded.functions;
// One spelling serves as both the symbol to look up and the member to fill:
// GRILLORY_TAKE(SDL_Delay) becomes sdl.Take(library, "SDL_Delay", s.SDL_Delay). A function added
// to SdlLibrary needs its own line below as well.
#define GRILLORY_TAKE(name) sdl.Take(library, #name, s.name)
  GRILLORY_TAKE(SDL_GetError);
  GRILLORY_TAKE(SDL_SetHint);
  GRILLORY_TAKE(SDL_InitSubSystem);
  GRILLORY_TAKE(SDL_QuitSubSystem);
  GRILLORY_TAKE(SDL_GetCurrentVideoDriver);
  GRILLORY_TAKE(SDL_GetNumVideoDisplays);
  GRILLORY_TAKE(SDL_GetDisplayUsableBounds);
  GRILLORY_TAKE(SDL_IntersectRect);
  GRILLORY_TAKE(SDL_CreateWindow);
  GRILLORY_TAKE(SDL_DestroyWindow);
  GRILLORY_TAKE(SDL_GetWindowFlags);
  GRILLORY_TAKE(SDL_GetWindowSize);
  GRILLORY_TAKE(SDL_SetWindowSize);
  GRILLORY_TAKE(SDL_GetWindowPosition);
  GRILLORY_TAKE(SDL_SetWindowPosition);
  GRILLORY_TAKE(SDL_SetWindowFullscreen);
  GRILLORY_TAKE(SDL_SetWindowIcon);
  GRILLORY_TAKE(SDL_CreateRGBSurfaceWithFormatFrom);
  GRILLORY_TAKE(SDL_FreeSurface);
  GRILLORY_TAKE(SDL_CreateRenderer);
  GRILLORY_TAKE(SDL_DestroyRenderer);
  GRILLORY_TAKE(SDL_GetRendererOutputSize);
  GRILLORY_TAKE(SDL_CreateTexture);
  GRILLORY_TAKE(SDL_DestroyTexture);
  GRILLORY_TAKE(SDL_SetTextureBlendMode);
  GRILLORY_TAKE(SDL_UpdateTexture);
  GRILLORY_TAKE(SDL_SetRenderDrawColor);
  GRILLORY_TAKE(SDL_RenderClear);
  GRILLORY_TAKE(SDL_RenderCopy);
  GRILLORY_TAKE(SDL_RenderPresent);
  GRILLORY_TAKE(SDL_PollEvent);
  GRILLORY_TAKE(SDL_GetPerformanceCounter);
  GRILLORY_TAKE(SDL_GetPerformanceFrequency);
  GRILLORY_TAKE(SDL_Delay);
  GRILLORY_TAKE(SDL_OpenAudioDevice);
  GRILLORY_TAKE(SDL_PauseAudioDevice);
  GRILLORY_TAKE(SDL_CloseAudioDevice);
#undef GRILLORY_TAKE
  return loaded;
}

}  // namespace

const SdlLibrary* SdlLibrary::Load(std::string& error) {
  // A local static is initialised once, on the first call, even if several threads arrive
  // together. Later calls reuse that result, so a failed load is not tried again during the run.
  static const LoadedLibrary<SdlLibrary> loaded = LoadAll();
  return loaded.Get(error);
}
