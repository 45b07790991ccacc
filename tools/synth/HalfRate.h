// HalfRate: a looping clip at half the synthesiser's rate, for the web page, whose download
// the music would otherwise make up most of.
#pragma once

#include <vector>

#include "Track.h"

// The loop's samples at SampleRate / 2: a low-pass (a Blackman-windowed sinc) that keeps what
// lies below 9.7 kHz and stops what would fold back from above 11 kHz, taken round the loop so
// the seam stays as seamless as the loop is, then every second sample. An odd last sample is
// left out.
std::vector<float> HalfRateLoop(const Track& loop);
