// ClipBook: every clip the game's sound service uses, by file name, with its recipe; and the
// finishing every clip gets (clean edges for one-shots, the common peak level).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Track.h"

struct Clip {
  std::string name;  // file name without ".wav"
  bool loop;         // played looping, so it must join seamlessly
  std::function<Track()> recipe;
};

class ClipBook {
 public:
  // Peak level of every finished clip: headroom for the mixer of the game.
  static constexpr float PeakDb = -3.0f;

  static const std::vector<Clip>& All();
  // The clip called `name`, or nullptr.
  static const Clip* Find(const std::string& name);
  // Runs the recipe and finishes the clip.
  static Track Render(const Clip& clip);
};
