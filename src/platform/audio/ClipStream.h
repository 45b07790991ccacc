// ClipStream: the samples of one streamed clip, read from its file into a ring a little ahead of
// the voice that plays them.
//
// The voice (audio thread) reads frames by their place in the clip played over and over, counted
// from its start ("linear" frames: turn * frames + frame), and says which frame it needs next; a
// filler (the mixer's feeding thread, or whoever calls Mixer::FillStreams) reads on from the file,
// the clip's start following its end, until the ring holds `ringFrames` frames past that one.
// Frames the filler writes never overlap those the voice may still read, and the two meet only in
// two atomic counters, so the audio thread never waits. A voice that jumps ahead (a skip) is
// followed there by the next fill.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio/AudioClip.h"

class ClipStream {
 public:
  static constexpr uint64_t ringFrames = uint64_t{1} << 16;

  ClipStream() = default;
  ClipStream(const ClipStream&) = delete;
  ClipStream& operator=(const ClipStream&) = delete;
  ~ClipStream();

  // ---- main thread, while no voice plays from the stream ----
  // Starts the stream at the clip's first frame. False when the file cannot be opened.
  bool Open(std::shared_ptr<const AudioClip> clip);
  // Lets the clip and its file go.
  void Close();

  // ---- filler: any thread but the audio thread ----
  // Reads on until the ring is full ahead of the frame the voice needs.
  void Fill();

  // ---- audio thread ----
  // Linear frames below this may be read.
  uint64_t Available() const { return written.load(std::memory_order_acquire); }
  // Sample `channel` of a linear frame below Available().
  int16_t Sample(uint64_t frame, int channel) const {
    return ring[(frame % ringFrames) * static_cast<uint64_t>(channels) + static_cast<uint64_t>(channel)];
  }
  // Frames below `frame` will not be read again.
  void Need(uint64_t frame) { needed.store(frame, std::memory_order_release); }

  // ---- any thread ----
  // A read of the file went wrong: the frames read before are all that will come.
  bool Failed() const { return failed.load(std::memory_order_acquire); }

 private:
  bool Read(uint64_t clipFrame, uint64_t count, int16_t* into);

  std::mutex fillLock;  // the filler's, and the main thread's when opening and closing
  std::shared_ptr<const AudioClip> clip;
  std::FILE* file = nullptr;
  int channels = 1;
  uint64_t filled = 0;              // the filler's own count of written frames
  std::atomic<bool> failed{false};  // a read went wrong: nothing more comes
  std::vector<int16_t> ring;
  std::vector<uint8_t> bytes;
  std::atomic<uint64_t> written{0};
  std::atomic<uint64_t> needed{0};
};
