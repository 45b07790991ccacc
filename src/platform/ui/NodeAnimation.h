// A node's own short animation: the clip `clip` of keyframes (time, position, scale,
// rotation), sampled by straight interpolation between neighbouring keys on game time.
// Only the channels switched on are written. Play() restarts it, Stop() ends it at once.
//
// NOTE: the default clip is the stack's placement squash-bounce (scale only): squash
// wide, stretch tall, settle at (1, 1, 1) within 0.3 seconds.
#pragma once

#include <string>
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/scene/Behaviour.h"

struct AnimationKey {
  float time = 0;
  Vector3 position;
  Vector3 scale = Vector3::One();
  Vector3 rotation;
};

class NodeAnimation : public Behaviour {
  GRILLORY_BEHAVIOUR(NodeAnimation)

 public:
  NodeAnimation();

  std::string clip = "placement";
  std::vector<AnimationKey> keys;  // in time order
  bool animatePosition = false;
  bool animateScale = true;
  bool animateRotation = false;

  void Play();
  // Ends the clip at once on its last key (for the placement bounce, the rest pose).
  void Stop();
  bool isPlaying() const { return playing; }
  float length() const { return keys.empty() ? 0 : keys.back().time; }
  // Writes the switched-on channels at `seconds` into the clip.
  void Sample(float seconds);

  void Animate() override;

 private:
  float elapsed = 0;
  bool playing = false;
};
