// Mixer: every playing voice of every audio source, summed into one stereo stream.
//
// Two threads meet here. The main thread (sources, the listener) sends commands; the audio
// thread (the device callback, or the main thread itself when there is no device) renders.
//
//   main thread --- commands: start, stop, gain, loop, pause --->  audio thread
//               <-- "voice v ended" -----------------------------
//
// Both directions are lock-free single-producer queues of plain records, and the voices are
// preallocated, so the audio thread never allocates, locks or waits. The main thread picks
// the voice for each start and keeps the clip alive until the audio thread reports the voice
// ended; only then is the voice reused, so the audio thread never reads a freed clip. Commands
// that find the queue full wait on the main thread and go first at the next command, keeping
// their order. What the main thread sees as playing lags the sound by at most one render.
//
// Streamed clips (the music) play through one of a few clip streams, read from their files
// ahead of the voice by a feeding thread that runs once a device pulls from the mixer (or by
// whoever calls FillStreams). A stream that runs dry holds its voice where it is until frames
// arrive. Without a device nothing is read: Skip moves a streamed voice on like any other.
#pragma once

#include <array>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/ClipStream.h"
#include "platform/audio/SpscQueue.h"

class Mixer {
 public:
  static constexpr int outputChannels = 2;
  static constexpr int defaultRate = 44100;
  static constexpr int maxSources = 256;
  static constexpr int maxVoices = 64;
  static constexpr int noSource = -1;
  static constexpr int maxStreams = 4;

  explicit Mixer(int outputRate = defaultRate);
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;
  ~Mixer();

  // The mixer the game's audio sources play through; it lives for the whole run.
  static Mixer& Shared();
  int outputRate() const { return rate; }

  // ---- main thread ----
  // A channel for one audio source; noSource when all are taken.
  int OpenSource();
  // Stops the source's voices and frees the channel.
  void CloseSource(int source);
  // Plays `clip` from its start as the source's clip, replacing the one Play started before.
  // False when every voice is busy.
  bool Play(int source, std::shared_ptr<const AudioClip> clip, bool loop);
  // Plays `clip` once beside everything else on the source. False when every voice is busy.
  bool PlayOneShot(int source, std::shared_ptr<const AudioClip> clip, float volumeScale);
  // Silences the clip Play started; one-shots go on.
  void StopClip(int source);
  // Silences everything on the source.
  void Stop(int source);
  // Volume of everything on the source, muting included (0 to 1).
  void SetGain(int source, float gain);
  // Whether the clip Play started loops; takes effect at once.
  void SetLoop(int source, bool loop);
  // Whether the clip Play started still sounds. One-shots never count.
  bool IsPlaying(int source);
  // While paused, renders silence and every voice keeps its position.
  void SetPaused(bool paused);
  bool paused() const { return pausedSent; }
  // While the application is away from the player (in the background), the same silence,
  // apart from the listener pause: coming back lifts this one only.
  void SetAway(bool away);
  bool away() const { return awaySent; }
  // Starts the thread that keeps the streams read ahead; for a device that pulls from the mixer.
  void StartFeeding();

  // ---- any thread but the audio thread ----
  // Reads every playing stream ahead of its voice (what the feeding thread does).
  void FillStreams();

  // ---- audio thread ----
  // Fills interleaved stereo frames.
  void Render(std::span<float> out);
  void Render(std::span<int16_t> out);
  // Moves every voice on by `frames` as Render would, without making the sound.
  void Skip(int64_t frames);

 private:
  struct Command {
    enum Kind : uint8_t { Start, StopVoice, StopSource, Gain, Loop, Pause, Away } kind = Start;
    bool flag = false;  // loop, pause, away
    int16_t voice = -1;
    int16_t source = -1;
    int16_t stream = -1;  // a streamed clip's
    float value = 0;      // gain, volume scale
    const AudioClip* clip = nullptr;
  };
  struct Voice {  // audio thread only
    const AudioClip* clip = nullptr;
    uint64_t position = 0;  // clip frames, 32.32 fixed point
    uint64_t step = 0;
    int source = noSource;
    float scale = 1;
    bool loop = false;
    int stream = -1;
    uint64_t turn = 0;  // times a loop has wrapped: a stream's frames are counted across turns
  };
  struct VoiceOwner {  // main thread only
    bool busy = false;
    int source = noSource;
    std::shared_ptr<const AudioClip> clip;
    int stream = -1;
  };
  struct SourceState {  // main thread only
    bool open = false;
    int clipVoice = -1;  // the voice Play started, while it sounds
  };

  void Send(const Command& command);
  void Flush();
  void CollectEnded();
  int StartVoice(int source, std::shared_ptr<const AudioClip> clip, float scale, bool loop);
  void ApplyCommands();
  void Apply(const Command& command);
  void EndVoice(int index);
  // The stream for a streamed clip, opened; -1 with a warning when none is free or the file is gone.
  int OpenStream(const std::shared_ptr<const AudioClip>& clip);
  // False once a voice that does not loop has played to its end.
  bool MixVoice(Voice& voice, float gain, float* out, int frames);
  template <typename Frames>
  bool MixFrames(Voice& voice, const Frames& frames, float gain, float* out, int count) const;
  void Feed();

  int rate;

  // Main thread.
  std::array<SourceState, maxSources> sources{};
  std::array<VoiceOwner, maxVoices> owners{};
  std::vector<Command> waiting;
  bool pausedSent = false;
  bool awaySent = false;

  // Read on the audio thread, filled by the feeding thread; opened and closed by the main thread
  // while no voice plays from them.
  std::array<ClipStream, maxStreams> streams;
  std::thread feeder;
  std::mutex feederLock;
  std::condition_variable feederWake;
  bool feederStop = false;

  // Between the threads. At most maxVoices ends are unread at any time (a voice is reused only
  // after its end was read), so the ended queue never refuses a push.
  SpscQueue<Command, 1024> commands;
  SpscQueue<int16_t, 128> ended;

  // Audio thread.
  std::array<Voice, maxVoices> voices{};
  std::array<float, maxSources> gains{};
  bool pausedNow = false;
  bool awayNow = false;
  std::array<float, 1024> scratch{};
};
