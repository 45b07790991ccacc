// The page's audio output on Web Audio. Browsers let a page make sound only after the player
// touched it, so the audio context starts on the first tap, click or key; until then (and
// where the browser has no Web Audio) the silent output's clock moves the voices on. Once
// running, the page's thread renders the shared mixer's frames for an AudioWorklet
// (src/app/web/audio-worklet.js, named by Module.grilloryWorklet), a few chunks ahead of what it
// played; a browser without worklets gets a script processor, which pulls every buffer. The
// streamed clips (the music) are read ahead just before each render, as the page has no feeding
// thread.
// While the page is hidden the context is suspended: the browser runs no frames then, so the
// game's own pause of the listener would only come when the page is shown again.
// Constructing it installs it as the current output.
#pragma once

#include "platform/audio/AudioOutput.h"

class WebAudio final : public AudioOutput {
 public:
  WebAudio();
  ~WebAudio() override;

  void CatchUp() override;
};
