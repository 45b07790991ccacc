// PicturePrefetch: the pictures that the screen in front and the screens it can open will draw,
// decoded ahead, so that a screen's first frame finds its pictures decoded: on the decoding
// thread where it runs (PictureDecodeThread), else a few rows at a time in what is left of each
// frame's time. It owns the list of wanted pictures; while wanted, a picture keeps its drawing
// copy (Texture2D::KeepDecoded), and once no longer wanted it is left behind and goes soon after
// it stops being drawn (Texture2D::ReleaseIdle). Decoding ahead waits until the pictures left
// behind have gone, for a while at most, so that the next screens' pictures do not pile up on
// the ones of the screen just left.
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
  // How many frames decoding ahead waits at most for the pictures left behind to go.
  static constexpr long kMostWaitFrames = 30;

  // Once the pictures left behind have gone or waiting for them has taken kMostWaitFrames: hands
  // the wanted pictures to the decoding thread and takes over those it has decoded, or without it,
  // decodes them until `until` has passed or all are decoded, a few rows at least.
  static void Work(Clock::time_point until);
  // Decodes every wanted picture now.
  static void Finish();
  // True when every wanted picture is decoded.
  static bool Done();
  // Wants nothing.
  static void Clear();
};
