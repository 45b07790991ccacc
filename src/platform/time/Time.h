// The game clock: scaled time since start, frame delta, time scale, unscaled time.
// The frame loop advances it once per frame; a time scale of 0 freezes all timed play.
#pragma once

class Time {
 public:
  static double time() { return scaledTime; }
  static float deltaTime() { return scaledDelta; }
  static double unscaledTime() { return realTime; }
  static float unscaledDeltaTime() { return realDelta; }
  static float timeScale() { return scale; }
  static long frameCount() { return frames; }
  static void SetTimeScale(float value) { scale = value < 0 ? 0 : value; }

  // Longest frame the clock will take: a stall (debugger, slow disk) must not jump the game.
  static constexpr float maximumDelta = 0.1f;

  // Starts the next frame with the given real delta (clamped to [0, maximumDelta]).
  static void Advance(float unscaledDelta);
  // Back to the start of a run: time 0, scale 1.
  static void Reset();

 private:
  static inline double scaledTime = 0, realTime = 0;
  static inline float scaledDelta = 0, realDelta = 0, scale = 1;
  static inline long frames = 0;
};
