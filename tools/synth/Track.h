// Track: a mono buffer of float samples at the synthesiser's rate, and the edits made to
// whole clips: mixing (straight or wrapped round a loop), echo, soft clipping, fades, level.
#pragma once

#include <cstddef>
#include <vector>

inline constexpr int SampleRate = 44100;

class Track {
 public:
  Track() = default;
  explicit Track(std::size_t length);
  static Track OfSeconds(double seconds);
  static std::size_t SamplesOf(double seconds);

  std::size_t Length() const { return samples.size(); }
  double Seconds() const { return double(samples.size()) / SampleRate; }
  float& operator[](std::size_t i) { return samples[i]; }
  float operator[](std::size_t i) const { return samples[i]; }
  const std::vector<float>& Samples() const { return samples; }

  // Adds `other` scaled by `gain` from sample `at` on, growing this track as needed.
  void Mix(const Track& other, std::size_t at, float gain = 1.0f);
  // Adds `other` as into one turn of a loop: whatever runs past the end comes back in at the
  // start, which is what a looping player would let ring there.
  void MixWrapped(const Track& other, std::size_t at, float gain = 1.0f);
  // Feedback echo on a loop: the repeats of the end ring on into the start, so the seam stays clean.
  void EchoLoop(std::size_t delay, float feedback, float wet);
  // Folds a track rendered longer than `loopLength` into a loop of that length: the overrun
  // crossfades into the start, so sounds without a period (noise, motors) loop without a seam.
  void CrossfadeLoop(std::size_t loopLength);
  void Scale(float gain);
  // Rounds peaks off smoothly (tanh) instead of letting them clip; `drive` > 1 saturates more.
  void SoftClip(float drive);
  // Scales so the highest peak sits at `peakDb` dBFS.
  void Normalise(float peakDb);
  // Short fades at both ends so a one-shot starts and stops without a click.
  void FadeEdges(double inSeconds, double outSeconds);

  float Peak() const;
  float Rms() const;

 private:
  std::vector<float> samples;
};
