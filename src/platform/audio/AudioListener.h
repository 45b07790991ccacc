// AudioListener: the ears of the game. Its pause silences every source at once and keeps each
// voice where it was, so everything resumes from the same place; it is independent of the
// sources' own volume and mute.
#pragma once

class AudioListener {
 public:
  static void SetPause(bool paused);
  static bool pause();
};
