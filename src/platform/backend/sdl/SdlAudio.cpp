// The SDL playback device and its callback.
#include "platform/backend/sdl/SdlAudio.h"

#include <dlfcn.h>

#include <span>
#include <string>

#include "platform/Log.h"
#include "platform/audio/Mixer.h"
#include "platform/backend/sdl/SdlLibrary.h"

namespace {

// Runs on SDL's audio thread: nothing here may allocate, lock or log.
void PullFromMixer(void* mixer, Uint8* stream, int bytes) {
  static_cast<Mixer*>(mixer)->Render(
      std::span<float>(reinterpret_cast<float*>(stream), static_cast<std::size_t>(bytes) / sizeof(float)));
}

// The default device, playing; 0 when there is none.
SDL_AudioDeviceID OpenDevice(const SdlLibrary& sdl, Mixer& mixer) {
  SDL_AudioSpec wanted{};
  wanted.freq = mixer.outputRate();
  wanted.format = AUDIO_F32SYS;
  wanted.channels = Mixer::outputChannels;
  // About 12 ms a buffer: a tap is heard at once, and the mixer has time to spare.
  wanted.samples = 512;
  wanted.callback = PullFromMixer;
  wanted.userdata = &mixer;
  SDL_AudioSpec obtained{};
  const SDL_AudioDeviceID device = sdl.SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  if (device == 0) return 0;
  mixer.StartFeeding();
  sdl.SDL_PauseAudioDevice(device, 0);
  return device;
}

// ALSA's library prints its own lines ("ALSA lib ...: cannot find card '0'") straight to
// standard error while SDL looks for a device; the warning below says what matters. SDL opens
// the library by name, so setting its error handler here reaches the copy SDL will use.
extern "C" void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

void SilenceAlsaLibrary() {
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  void* alsa = dlopen("libasound.so.2", RTLD_LAZY);
  if (!alsa) return;
  if (auto setHandler = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler")))
    setHandler(IgnoreAlsaMessage);
}

}  // namespace

SdlAudio::SdlAudio(bool driverMessages) {
  std::string error;
  sdl = SdlLibrary::Load(error);
  if (!sdl) {
    Log::Warning("no audio device (" + error + "): the game runs silently");
    return;
  }
  if (!driverMessages) SilenceAlsaLibrary();
  const bool initialised = sdl->SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (initialised) device = OpenDevice(*sdl, Mixer::Shared());
  if (device != 0) return;
  Log::Warning(std::string("no audio device (") + sdl->SDL_GetError() + "): the game runs silently");
  if (initialised) sdl->SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

SdlAudio::~SdlAudio() {
  if (device == 0) return;
  // Waits for a running callback, so the mixer is the main thread's alone afterwards.
  sdl->SDL_CloseAudioDevice(device);
  sdl->SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::CatchUp() {
  if (device == 0) AudioOutput::CatchUp();
}
