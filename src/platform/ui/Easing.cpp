// The easing curves: quadratic in and out, a bounce-out and a back-out overshoot.
#include "platform/ui/Easing.h"

#include <algorithm>
#include <array>

namespace {
// Evaluates easing curves on clamped progress and converts between curves and their scene names.
// The table is indexed by the enum's value, so its order must match Ease: index 4 is both "bounce"
// and Ease::Bounce.
constexpr std::array<const char*, 6> names = {"linear", "easeIn", "easeOut", "easeInOut", "bounce", "back"};

// Four parabolas joined end to end. The first reaches 1 at t = 1 / 2.75, as 2.75 squared is
// 7.5625; the later ones dip to 0.75, 0.9375 and 0.984375.
float BounceOut(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) return t -= 1.5f / d, n * t * t + 0.75f;
  if (t < 2.5f / d) return t -= 2.25f / d, n * t * t + 0.9375f;
  return t -= 2.625f / d, n * t * t + 0.984375f;
}

float BackOut(float t) {
  constexpr float overshoot = 1.70158f;
  const float u = t - 1;
  return 1 + u * u * ((overshoot + 1) * u + overshoot);
}
}  // namespace

float Easing::Evaluate(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::EaseIn: return t * t;
    case Ease::EaseOut: return t * (2 - t);
    case Ease::EaseInOut: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::Bounce: return BounceOut(t);
    case Ease::Back: return BackOut(t);
  }
  return t;
}

const char* Easing::Name(Ease ease) { return names[static_cast<std::size_t>(ease)]; }

// `ease` is written only on a match, so a caller's default survives an unknown name.
bool Easing::Parse(const std::string& name, Ease& ease) {
  for (std::size_t i = 0; i < names.size(); ++i)
    if (name == names[i]) return ease = static_cast<Ease>(i), true;
  return false;
}
