// PictureDecodeThread: the pictures of the next screens decoded on a thread of their own, so that
// a frame only takes over their finished drawing copies, and the copies let go given back there,
// so that a frame does not wait while their memory goes. Where it does not run (a build without
// threads), pictures are decoded ahead in the frame's spare time, a few rows at a time, and let go
// at once.
//
// A job holds a file, its picture's size and, once decoded, the premultiplied drawing copy: the
// thread never touches a texture. A job taken before the thread began it is decoded by the caller,
// so a picture needed now never waits behind the ones queued before it; one the thread is decoding
// is waited for.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/render/Image.h"

class PictureDecodeThread {
 public:
  class Job;

  // Starts the thread; the picture decoder (PictureRows) stays installed until Stop.
  static void Start();
  // Ends the thread once it has finished the job it is decoding; the jobs still queued are
  // decoded by whoever takes them.
  static void Stop();
  static bool Running();

  // Queues the decoding of `file`, a picture of `width` x `height`.
  static std::shared_ptr<Job> Decode(std::filesystem::path file, int width, int height);
  // Lets `picture` go on the thread, or here when it is not running.
  static void LetGo(Image picture);
};

class PictureDecodeThread::Job {
 public:
  Job(std::filesystem::path file, int width, int height) : file(std::move(file)), width(width), height(height) {}

  // True once the thread has decoded it.
  bool Finished() const;
  // The drawing copy: the thread's, waited for while it decodes it, or decoded here when it has
  // not begun it. Empty when the file's rows cannot be decoded (or are not that size).
  Image Take();
  // The thread no longer begins it, and lets go what it decoded already.
  void Cancel();

 private:
  friend class PictureDecodeLoop;
  enum class State { Queued, Decoding, Finished, Over };  // Over: taken or cancelled

  // Decodes the file here; empty when it cannot.
  Image DecodeHere() const;

  const std::filesystem::path file;
  const int width;
  const int height;
  State state = State::Queued;  // guarded by the thread's lock
  Image decoded;                // the same, once Finished
};
