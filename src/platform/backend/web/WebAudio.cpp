// The audio context, started by the first gesture, and the mixer's buffers.
#include "platform/backend/web/WebAudio.h"

#include <emscripten.h>

#include <array>
#include <span>

#include "platform/Log.h"
#include "platform/audio/Mixer.h"

namespace {
// About 46 ms a buffer at 44.1 kHz: the script processor runs on the page's own thread, between
// frames, and needs the slack; the worklet is fed four chunks of half that ahead.
constexpr int kBufferFrames = 2048;
std::array<float, kBufferFrames * Mixer::outputChannels> buffer;
bool running = false;

// clang-format off
EM_JS(void, web_audio_prepare, (int rate, int frames), {
  // The mixer's next `count` frames, interleaved stereo, in the module's memory.
  const pull = (count) => {
    const pointer = Module._grillory_web_audio_render(count);
    return HEAPF32.subarray(pointer >> 2, (pointer >> 2) + count * 2);
  };
  const scriptProcessor = (context) => {
    const node = context.createScriptProcessor(frames, 0, 2);
    node.onaudioprocess = (event) => {
      const out = event.outputBuffer;
      const left = out.getChannelData(0), right = out.getChannelData(1);
      const samples = pull(out.length);
      for (let i = 0; i < out.length; ++i) { left[i] = samples[2 * i]; right[i] = samples[2 * i + 1]; }
    };
    return node;
  };
  // The worklet plays chunks the page renders here, a few ahead of what it has played.
  const worklet = (context) => {
    const node = new AudioWorkletNode(context, 'grillory-output',
                                      {numberOfInputs: 0, numberOfOutputs: 1, outputChannelCount: [2]});
    const chunk = frames / 2;
    let ahead = 0;
    const feed = () => {
      for (; ahead < 4 * chunk; ahead += chunk) node.port.postMessage(pull(chunk).slice());
    };
    node.port.onmessage = (event) => { ahead -= event.data; feed(); };
    feed();
    return node;
  };
  const start = (context, node, kind) => {
    if (Module.grilloryAudio !== context) return;
    node.connect(context.destination);
    Module.grilloryAudioNode = node;
    Module.grilloryAudioKind = kind;
  };
  Module.grilloryGesture = () => {
    if (Module.grilloryAudio) {
      if (Module.grilloryAudio.state === 'suspended') Module.grilloryAudio.resume();
      return;
    }
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    const context = Module.grilloryAudio = new Context({sampleRate: rate});
    if (context.audioWorklet && Module.grilloryWorklet && window.AudioWorkletNode) {
      context.audioWorklet.addModule(Module.grilloryWorklet)
        .then(() => start(context, worklet(context), 'AudioWorklet'))
        .catch(() => start(context, scriptProcessor(context), 'ScriptProcessor'));
    } else {
      start(context, scriptProcessor(context), 'ScriptProcessor');
    }
    // A hidden page runs no frames, so the game cannot pause its sound itself: the context does.
    document.addEventListener('visibilitychange', () => {
      if (Module.grilloryAudio !== context) return;
      if (document.hidden) context.suspend(); else context.resume();
    });
    context.onstatechange = () => Module._grillory_web_audio_running(context.state === 'running' ? 1 : 0);
    if (!document.hidden) context.resume();
  };
});

EM_JS(void, web_audio_close, (), {
  if (Module.grilloryAudio) Module.grilloryAudio.close();
  Module.grilloryAudio = null;
  Module.grilloryGesture = () => {};
});
// clang-format on
}  // namespace

WebAudio::WebAudio() { web_audio_prepare(Mixer::Shared().outputRate(), kBufferFrames); }

WebAudio::~WebAudio() {
  web_audio_close();
  running = false;
}

void WebAudio::CatchUp() {
  if (!running) AudioOutput::CatchUp();
}

extern "C" {
// A buffer of interleaved stereo frames, filled by the mixer.
EMSCRIPTEN_KEEPALIVE float* grillory_web_audio_render(int frames) {
  const int count = frames > kBufferFrames ? kBufferFrames : frames;
  buffer.fill(0);
  if (!running) return buffer.data();
  // The page has one thread: the streamed clips are read ahead here, just before they play.
  Mixer::Shared().FillStreams();
  Mixer::Shared().Render(std::span<float>(buffer.data(), static_cast<std::size_t>(count) * Mixer::outputChannels));
  return buffer.data();
}

EMSCRIPTEN_KEEPALIVE void grillory_web_audio_running(int isRunning) {
  if (running == (isRunning != 0)) return;
  running = isRunning != 0;
  Log::Info(running ? "audio: playing through Web Audio" : "audio: Web Audio paused");
}
}
