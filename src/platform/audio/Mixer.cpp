// Voice bookkeeping on the main thread and the mixing loop of the audio thread.
#include "platform/audio/Mixer.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <utility>

#include "platform/Log.h"

// A voice slot is started again once its end has been popped, so at most one end per voice can be
// pending. EndVoice relies on this, as it ignores whether its push succeeded.
static_assert(128 >= Mixer::maxVoices, "the ended queue must hold an end for every voice");

Mixer::Mixer(int outputRate) : rate(outputRate) { gains.fill(1.0f); }

// The stop flag is set under feederLock so that the feeder cannot miss it between testing the flag
// and going to sleep. The join comes before the streams the feeder fills are destroyed.
Mixer::~Mixer() {
  if (!feeder.joinable()) return;
  {
    std::lock_guard<std::mutex> guard(feederLock);
    feederStop = true;
  }
  feederWake.notify_all();
  feeder.join();
}

Mixer& Mixer::Shared() {
  // Never destroyed: sources and the device may still reach it while statics go down.
  static Mixer* shared = new Mixer();
  return *shared;
}

// ---- main thread ----

int Mixer::OpenSource() {
  for (int source = 0; source < maxSources; ++source) {
    if (sources[source].open) continue;
    sources[source] = {true, -1};
    // The slot's last user may have left another gain behind. The reset goes through the queue
    // because the gains are applied on the audio thread, and it lands after that user's
    // StopSource.
    Send({.kind = Command::Gain, .source = static_cast<int16_t>(source), .value = 1.0f});
    return source;
  }
  return noSource;
}

void Mixer::CloseSource(int source) {
  Stop(source);
  // The voices stay busy until the audio thread reports their ends. Cutting the link lets
  // CollectEnded release them without touching a source slot that may have been opened again
  // since.
  for (VoiceOwner& owner : owners)
    if (owner.source == source) owner.source = noSource;
  sources[source] = {};
}

// Having nothing to play counts as success, and the old clip is stopped all the same. False means
// that no voice or stream was free, or that the file could not be opened. The old clip's voice may
// still count as busy here, since its end has to come back from the audio thread first.
bool Mixer::Play(int source, std::shared_ptr<const AudioClip> clip, bool loop) {
  StopClip(source);
  if (!clip || clip->frames() == 0) return true;
  const int voice = StartVoice(source, std::move(clip), 1.0f, loop);
  sources[source].clipVoice = voice;
  return voice >= 0;
}

// The voice is not kept in clipVoice, so IsPlaying, SetLoop and StopClip do not see it; Stop does
// end it.
bool Mixer::PlayOneShot(int source, std::shared_ptr<const AudioClip> clip, float volumeScale) {
  if (!clip || clip->frames() == 0) return true;
  return StartVoice(source, std::move(clip), volumeScale, false) >= 0;
}

void Mixer::StopClip(int source) {
  int& voice = sources[source].clipVoice;
  if (voice < 0) return;
  Send({.kind = Command::StopVoice, .voice = static_cast<int16_t>(voice)});
  // Forgotten at once, so IsPlaying answers false before the audio thread has handled the stop.
  voice = -1;
}

void Mixer::Stop(int source) {
  Send({.kind = Command::StopSource, .source = static_cast<int16_t>(source)});
  sources[source].clipVoice = -1;
}

void Mixer::SetGain(int source, float gain) {
  Send({.kind = Command::Gain, .source = static_cast<int16_t>(source), .value = std::clamp(gain, 0.0f, 1.0f)});
}

void Mixer::SetLoop(int source, bool loop) {
  const int voice = sources[source].clipVoice;
  if (voice >= 0) Send({.kind = Command::Loop, .flag = loop, .voice = static_cast<int16_t>(voice)});
}

bool Mixer::IsPlaying(int source) {
  // Clips that ran out are known here through the ended queue alone, so it is emptied before the
  // answer is given.
  CollectEnded();
  return sources[source].clipVoice >= 0;
}

void Mixer::SetPaused(bool paused) {
  pausedSent = paused;
  Send({.kind = Command::Pause, .flag = paused});
}

void Mixer::SetAway(bool away) {
  awaySent = away;
  Send({.kind = Command::Away, .flag = away});
}

void Mixer::StartFeeding() {
  if (!feeder.joinable()) feeder = std::thread(&Mixer::Feed, this);
}

void Mixer::FillStreams() {
  for (ClipStream& stream : streams) stream.Fill();
}

void Mixer::Feed() {
  // A ring holds over a second at 44.1 kHz; a few milliseconds between fills keeps it topped up.
  constexpr auto pause = std::chrono::milliseconds(5);
  std::unique_lock<std::mutex> guard(feederLock);
  while (!feederStop) {
    // Filling reads files, so the lock is released meanwhile and the destructor can set its flag
    // without waiting for the disk.
    guard.unlock();
    FillStreams();
    guard.lock();
    feederWake.wait_for(guard, pause, [this] { return feederStop; });
  }
}

int Mixer::StartVoice(int source, std::shared_ptr<const AudioClip> clip, float scale, bool loop) {
  CollectEnded();
  auto free = std::find_if(owners.begin(), owners.end(), [](const VoiceOwner& owner) { return !owner.busy; });
  if (free == owners.end()) {
    Log::Warning("audio: all " + std::to_string(maxVoices) + " voices are busy; '" + clip->name() + "' is not played");
    return -1;
  }
  // The stream is opened before Start is sent, because the audio thread may use it as soon as it
  // sees the command.
  const int stream = clip->streamed() ? OpenStream(clip) : -1;
  if (clip->streamed() && stream < 0) return -1;
  const int voice = static_cast<int>(free - owners.begin());
  // The command carries a bare pointer. The reference stored in the owner below keeps the clip
  // alive until CollectEnded has seen the voice's end.
  Send({.kind = Command::Start,
        .flag = loop,
        .voice = static_cast<int16_t>(voice),
        .source = static_cast<int16_t>(source),
        .stream = static_cast<int16_t>(stream),
        .value = scale,
        .clip = clip.get()});
  *free = {true, source, std::move(clip), stream};
  return voice;
}

int Mixer::OpenStream(const std::shared_ptr<const AudioClip>& clip) {
  for (int stream = 0; stream < maxStreams; ++stream) {
    // A stream stays taken until its voice's end is collected, so Open never runs on a ring that a
    // voice is still reading.
    const bool taken =
        std::any_of(owners.begin(), owners.end(), [&](const VoiceOwner& owner) { return owner.stream == stream; });
    if (taken) continue;
    if (!streams[stream].Open(clip)) {
      Log::Warning("audio: cannot open '" + clip->file().path.string() + "' to stream '" + clip->name() + "'");
      return -1;
    }
    // The first frames are there before the voice starts, so it starts on time.
    if (feeder.joinable()) streams[stream].Fill();
    return stream;
  }
  Log::Warning("audio: all " + std::to_string(maxStreams) + " streams are busy; '" + clip->name() + "' is not played");
  return -1;
}

void Mixer::CollectEnded() {
  Flush();
  int16_t voice;
  while (ended.TryPop(voice)) {
    VoiceOwner& owner = owners[voice];
    // The source may have moved on: if its clip went from voice 3 to voice 5, the late end of 3
    // must leave clipVoice at 5.
    if (owner.source != noSource && sources[owner.source].clipVoice == voice) sources[owner.source].clipVoice = -1;
    if (owner.stream >= 0) {
      if (streams[owner.stream].Failed())
        Log::Warning("audio: reading '" + owner.clip->file().path.string() + "' went wrong; '" + owner.clip->name() +
                     "' stops");
      streams[owner.stream].Close();
    }
    owner = {};
  }
}

void Mixer::Send(const Command& command) {
  Flush();
  // Once something is waiting, newer commands queue behind it even if the ring has room again;
  // otherwise a stop could overtake the start it belongs to.
  if (!waiting.empty() || !commands.TryPush(command)) waiting.push_back(command);
}

// Stops at the first command the ring refuses and keeps the rest in order for the next Send or
// CollectEnded.
void Mixer::Flush() {
  std::size_t sent = 0;
  while (sent < waiting.size() && commands.TryPush(waiting[sent])) ++sent;
  waiting.erase(waiting.begin(), waiting.begin() + static_cast<std::ptrdiff_t>(sent));
}

// ---- audio thread ----

void Mixer::Apply(const Command& command) {
  switch (command.kind) {
    case Command::Start: {
      Voice& voice = voices[command.voice];
      // Position and step are fixed point with 32 fraction bits. A 22050 Hz clip on a 44100 Hz
      // output gets a step of 2^31, half a clip frame per output frame.
      voice = {command.clip,
               0,
               (static_cast<uint64_t>(command.clip->frequency()) << 32) / static_cast<uint64_t>(rate),
               command.source,
               command.value,
               command.flag,
               command.stream,
               0};
      break;
    }
    case Command::StopVoice:
      // A voice that already ended on its own has said so.
      if (voices[command.voice].clip) EndVoice(command.voice);
      break;
    case Command::StopSource:
      for (int index = 0; index < maxVoices; ++index)
        if (voices[index].clip && voices[index].source == command.source) EndVoice(index);
      break;
    case Command::Gain: gains[command.source] = command.value; break;
    case Command::Loop: voices[command.voice].loop = command.flag; break;
    case Command::Pause: pausedNow = command.flag; break;
    case Command::Away: awayNow = command.flag; break;
  }
}

void Mixer::ApplyCommands() {
  Command command;
  while (commands.TryPop(command)) Apply(command);
}

// The clip is cleared before the end is pushed, since the main thread may drop the clip and reuse
// the slot as soon as it pops the index.
void Mixer::EndVoice(int index) {
  voices[index].clip = nullptr;
  ended.TryPush(static_cast<int16_t>(index));
}

namespace {

// A clip held in memory: every frame is there.
struct HeldFrames {
  const int16_t* pcm;
  int channels;
  bool Has(uint64_t) const { return true; }
  float At(uint64_t frame, uint64_t, int channel) const { return pcm[frame * channels + channel]; }
};

// A streamed clip: frames up to what its stream has read, by their linear place.
struct StreamedFrames {
  const ClipStream* stream;
  uint64_t available;
  bool Has(uint64_t linear) const { return linear < available; }
  float At(uint64_t, uint64_t linear, int channel) const { return stream->Sample(linear, channel); }
};

}  // namespace

bool Mixer::MixVoice(Voice& voice, float gain, float* out, int frames) {
  if (voice.stream < 0)
    return MixFrames(voice, HeldFrames{voice.clip->data().data(), voice.clip->channels()}, gain, out, frames);
  ClipStream& stream = streams[voice.stream];
  // Read before the frames are: a stream that failed has then read all it ever will.
  const bool failed = stream.Failed();
  const bool sounding = MixFrames(voice, StreamedFrames{&stream, stream.Available()}, gain, out, frames);
  // This holds even when the position has run past the end without being wrapped: in a 100-frame
  // clip, turn 2 at frame 101 gives 301, the same as turn 3 at frame 1.
  const uint64_t next = voice.turn * static_cast<uint64_t>(voice.clip->frames()) + (voice.position >> 32);
  stream.Need(next);
  // At the last frame a failed stream read (a voice interpolates towards the frame after its
  // place), the voice ends instead of waiting for ever.
  return sounding && !(failed && next + 1 >= stream.Available());
}

// Adds the voice to what is already in the buffer. False means the clip has ended; a voice waiting
// for its stream returns true and leaves the rest of the block as it was. The clip must have at
// least one frame, or lastFrame would wrap around.
template <typename Frames>
bool Mixer::MixFrames(Voice& voice, const Frames& source, float gain, float* out, int frames) const {
  const int channels = voice.clip->channels();
  const uint64_t lastFrame = static_cast<uint64_t>(voice.clip->frames()) - 1;
  const uint64_t end = (lastFrame + 1) << 32;
  const float scale = gain * voice.scale / 32768.0f;
  for (int i = 0; i < frames; ++i) {
    if (voice.position >= end) {
      if (!voice.loop) return false;
      // A division rather than a single step back, because a very short clip can be passed several
      // times in one step: with 2 frames and a position of 5, two turns are added and frame 1
      // remains.
      voice.turn += voice.position / end;
      voice.position %= end;
    }
    const uint64_t at = voice.position >> 32;
    // The frame after the last is the first again when looping, so the seam interpolates too.
    const uint64_t next = at < lastFrame ? at + 1 : (voice.loop ? 0 : at);
    const uint64_t linear = voice.turn * (lastFrame + 1) + at;
    const uint64_t linearNext = at < lastFrame || voice.loop ? linear + 1 : linear;
    // A stream that ran dry: the voice waits here for its frames.
    if (!source.Has(linearNext)) return true;
    // The low 32 bits are the way from this frame to the next: position 1.5 gives frame 1 and t =
    // 0.5, the mean of frames 1 and 2.
    const float t = static_cast<float>(voice.position & 0xFFFFFFFFu) * (1.0f / 4294967296.0f);
    for (int c = 0; c < outputChannels; ++c) {
      // A mono clip feeds its one channel to each output channel.
      const int channel = channels == 1 ? 0 : c;
      const float a = source.At(at, linear, channel);
      const float b = source.At(next, linearNext, channel);
      out[i * outputChannels + c] += (a + (b - a) * t) * scale;
    }
    voice.position += voice.step;
  }
  // Reports the end in the block where it is reached, not one block later.
  return voice.loop || voice.position < end;
}

void Mixer::Render(std::span<float> out) {
  ApplyCommands();
  std::fill(out.begin(), out.end(), 0.0f);
  // Commands have been applied by now, so stops work during a pause, while the voices keep their
  // positions and the buffer stays silent.
  if (pausedNow || awayNow) return;
  const int frames = static_cast<int>(out.size() / outputChannels);
  for (int index = 0; index < maxVoices; ++index) {
    Voice& voice = voices[index];
    if (!voice.clip) continue;
    if (!MixVoice(voice, gains[voice.source], out.data(), frames)) EndVoice(index);
  }
  // Voices are summed without a limit, so loud ones together can leave the range; the 16-bit
  // conversion needs it kept.
  for (float& sample : out) sample = std::clamp(sample, -1.0f, 1.0f);
}

void Mixer::Render(std::span<int16_t> out) {
  for (std::size_t at = 0; at < out.size(); at += scratch.size()) {
    const std::size_t count = std::min(scratch.size(), out.size() - at);
    Render(std::span<float>(scratch.data(), count));
    for (std::size_t i = 0; i < count; ++i) out[at + i] = static_cast<int16_t>(scratch[i] * 32767.0f);
  }
}

// Does Render's work on the voices without mixing, and like it applies commands and ends voices,
// so the two must not run at the same time.
void Mixer::Skip(int64_t frames) {
  ApplyCommands();
  if (pausedNow || awayNow) return;
  // In pieces, so that step times frames stays inside 64 bits for any clip rate.
  constexpr int64_t piece = int64_t{1} << 24;
  for (int index = 0; index < maxVoices; ++index) {
    Voice& voice = voices[index];
    const uint64_t end = static_cast<uint64_t>(voice.clip ? voice.clip->frames() : 0) << 32;
    for (int64_t left = frames; voice.clip && left > 0; left -= piece) {
      voice.position += voice.step * static_cast<uint64_t>(std::min(left, piece));
      if (voice.position < end) continue;
      if (!voice.loop) {
        EndVoice(index);
        break;
      }
      // In a looping clip of 100 frames, reaching position 250 adds two turns and leaves frame 50.
      voice.turn += voice.position / end;
      voice.position %= end;
    }
    // Tells the stream where the voice has jumped to, so the next Fill carries on from there
    // instead of reading the frames between.
    if (voice.clip && voice.stream >= 0) streams[voice.stream].Need(voice.turn * (end >> 32) + (voice.position >> 32));
  }
}
