// The page's audio output on Web Audio. Browsers let a page make sound only after the player
// touched it, so the audio context starts on the first tap, click or key; until then (and
// where the browser has no Web Audio) the silent output's clock moves the voices on. Once
// running, a script processor pulls every buffer from the shared mixer on the page's thread, and
// reads the streamed clips (the music) ahead just before, as the page has no feeding thread.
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
