// AudioOutput: where the shared mixer's sound goes, and the sources' window onto it. The
// installed output hears of every play and stop on the main thread (the recorder keeps them),
// and, when no device thread pulls from the mixer, moves the mixer's voices on with the game
// clock's unscaled time, so clips end on time and isPlaying follows the game's clock.
//
// This base output is the silent one, installed explicitly by a run that has no sound; with
// no output installed, a source's play or stop is an error.
#pragma once

#include <string>

struct AudioEvent {
  enum Kind { Play, OneShot, Stop };
  Kind kind = Play;
  long frame = 0;      // Time::frameCount() when it happened
  double time = 0;     // Time::time()
  std::string source;  // the source's node path
  std::string clip;    // the clip's name; empty for Stop
  float volume = 0;    // the source's volume (times the one-shot's scale); 0 when muted
};

class AudioOutput {
 public:
  AudioOutput() = default;
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;
  // Uninstalls itself when installed.
  virtual ~AudioOutput();

  static AudioOutput& Current();
  // Null removes the output.
  static void Install(AudioOutput* output);

  // Told on the main thread of every play and stop a source sends.
  virtual void Heard(const AudioEvent& event) {}
  // Called before every command a source sends: moves the shared mixer's voices on to the
  // game clock without making a sound, unless a device renders them.
  virtual void CatchUp();

 private:
  long long skippedFrames = 0;
};
