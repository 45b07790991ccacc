// PicturePrefetch: the pictures that the screen in front and the screens it can open will draw,
// decoded ahead, a few rows at a time, in what is left of each frame's time, so that a screen's
// first frame finds its pictures decoded. It owns the list of wanted pictures; while wanted,
// a picture keeps its drawing copy (Texture2D::KeepDecoded), and once no longer wanted it goes
// back to the idle rule (Texture2D::ReleaseIdle).
#pragma once

#include <chrono>
#include <memory>
#include <vector>

#include "platform/resources/Texture2D.h"

class PicturePrefetch {
 public:
  using Clock = std::chrono::steady_clock;

  // The pictures wanted from now on, the soonest needed first; the ones wanted before and not
  // now are let go.
  static void Want(std::vector<std::shared_ptr<Texture2D>> pictures);
  // Decodes wanted pictures until `until` has passed or all are decoded, a few rows at least.
  static void Work(Clock::time_point until);
  // Decodes every wanted picture now.
  static void Finish();
  // True when every wanted picture is decoded.
  static bool Done();
  // Wants nothing.
  static void Clear();
};
