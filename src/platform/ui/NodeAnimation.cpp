// Keyframe sampling of node animations.
#include "platform/ui/NodeAnimation.h"

#include <algorithm>

#include "platform/scene/Node.h"
#include "platform/scene/ReflectJson.h"
#include "platform/time/Time.h"
#include "platform/ui/UIFields.h"

// Reads keyframes from scene data and plays them onto the node's transform. Play rewinds and
// writes the pose at time 0, Animate advances `elapsed` by game time while playing, and Sample
// blends the two keys around a given time. The keys must be in time order, since Sample scans them
// forwards and length() reads the last one.
template <>
struct FieldTraits<AnimationKey> {
  static void Remap(AnimationKey&, const ObjectRemap&) {}
  static std::string Bind(AnimationKey& field, const nlohmann::json& value, SceneBindContext&) {
    if (!value.is_object() || !value.contains("time") || !value["time"].is_number())
      return "expected {\"time\": seconds, \"position\"/\"scale\"/\"rotation\": [x, y, z]}";
    // Filled separately and copied at the end, so an error leaves `field` unchanged. Channels not
    // given keep their defaults, which for scale is (1, 1, 1).
    AnimationKey key;
    key.time = value["time"].get<float>();
    for (const auto& [name, entry] : value.items()) {
      Vector3* channel = name == "position"   ? &key.position
                         : name == "scale"    ? &key.scale
                         : name == "rotation" ? &key.rotation
                                              : nullptr;
      if (name == "time") continue;
      if (!channel) return "unknown key '" + name + "' (expected time, position, scale, rotation)";
      if (std::string error = BindVector3(*channel, entry); !error.empty()) return name + ": " + error;
    }
    field = key;
    return "";
  }
};

GRILLORY_REGISTER(NodeAnimation, Behaviour) {
  type.Field("clip", &NodeAnimation::clip);
  type.Field("keys", &NodeAnimation::keys);
  type.Field("animatePosition", &NodeAnimation::animatePosition);
  type.Field("animateScale", &NodeAnimation::animateScale);
  type.Field("animateRotation", &NodeAnimation::animateRotation);
  type.Method("Play", &NodeAnimation::Play);
  type.Method("Stop", &NodeAnimation::Stop);
}

// These keys leave position and rotation at their defaults, so switching on animatePosition
// without new keys would overwrite the node's place with that default.
NodeAnimation::NodeAnimation()
    : keys{{0.0f, {}, {1, 1, 1}, {}},
           {0.08f, {}, {1.12f, 0.88f, 1}, {}},
           {0.16f, {}, {0.94f, 1.08f, 1}, {}},
           {0.24f, {}, {1.03f, 0.97f, 1}, {}},
           {0.3f, {}, {1, 1, 1}, {}}} {}

void NodeAnimation::Play() {
  elapsed = 0;
  playing = !keys.empty();
  if (playing) Sample(0);
}

void NodeAnimation::Stop() {
  // Once the clip has ended, a further Stop leaves the transform alone, including changes made to
  // it since.
  if (!playing) return;
  playing = false;
  elapsed = length();
  Sample(elapsed);
}

void NodeAnimation::Sample(float seconds) {
  if (keys.empty()) return;
  // Finds the first key not earlier than `seconds`. At 0.12 in the default clip that is the key at
  // 0.16; with the one at 0.08 before it, t is 0.5 and scale x is 1.03.
  std::size_t next = 0;
  while (next < keys.size() && keys[next].time < seconds) ++next;
  // Before the first key both ends are the first key, and past the last both are the last, so
  // times outside the clip hold its end poses.
  const AnimationKey& b = keys[std::min(next, keys.size() - 1)];
  const AnimationKey& a = keys[next == 0 ? 0 : next - 1];
  const float span = b.time - a.time;
  // A span of 0 means one key twice or two keys at the same time; t = 1 then takes `b` without
  // dividing by zero.
  const float t = span > 0 ? std::min((seconds - a.time) / span, 1.0f) : 1.0f;
  Node& target = node();
  if (animatePosition) target.localPosition = Vector3::Lerp(a.position, b.position, t);
  if (animateScale) target.localScale = Vector3::Lerp(a.scale, b.scale, t);
  if (animateRotation) target.localEulerAngles = Vector3::Lerp(a.rotation, b.rotation, t);
}

void NodeAnimation::Animate() {
  if (!playing) return;
  elapsed += Time::deltaTime();
  if (elapsed >= length()) {
    playing = false;
    // Pulled back to the end so the last key is written exactly, however far the frame ran past
    // it.
    elapsed = length();
  }
  Sample(elapsed);
}
