// Walking the live tree into the dump's JSON.
#include "app/headless/SceneDump.h"

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioRecorder.h"

#include <cmath>
#include <map>
#include <string>

#include "platform/graphics/Screen.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "platform/ui/BoxCollider.h"
#include "platform/ui/ButtonWidget.h"
#include "platform/ui/Label.h"
#include "platform/ui/SpriteWidget.h"
#include "platform/ui/TextureWidget.h"
#include "platform/ui/Tween.h"
#include "platform/ui/Widget.h"

using nlohmann::ordered_json;

namespace {
// Writes the state of the live scene, and the sounds a recorder heard, as JSON in a fixed key
// order. Make walks down from each root through AddTree, which picks a key per node and lets
// Describe gather its placement, widgets, tweens and collider. Fractional values pass through
// Round, which keeps three decimals, so 0.12345 becomes 0.123 and tiny float differences do not
// show up between dumps.
double Round(double value) { return std::round(value * 1000) / 1000; }

ordered_json RectJson(const UIRect& rect) {
  return ordered_json::array({Round(rect.xMin), Round(rect.yMin), Round(rect.xMax), Round(rect.yMax)});
}

UIRect ColliderRect(const BoxCollider& collider) {
  const UIRect local = collider.LocalRect();
  const Affine2D toWorld = collider.node().WorldMatrix();
  // Starts inside out, so that the first corner replaces all four limits.
  UIRect world{INFINITY, INFINITY, -INFINITY, -INFINITY};
  // All four corners are needed because a rotation can make any of them the outermost. A square
  // from -1 to 1 turned by 45 degrees gives about -1.414 to 1.414 on both axes.
  for (Vector2 corner : {Vector2{local.xMin, local.yMin}, Vector2{local.xMax, local.yMin},
                         Vector2{local.xMin, local.yMax}, Vector2{local.xMax, local.yMax}}) {
    const Vector2 p = toWorld.Apply(corner);
    world = {std::min(world.xMin, p.x), std::min(world.yMin, p.y), std::max(world.xMax, p.x),
             std::max(world.yMax, p.y)};
  }
  return world;
}

ordered_json Clicks(const Node& node) {
  ordered_json clicks = ordered_json::array();
  for (ButtonWidget* button : node.GetComponents<ButtonWidget>())
    for (const EventBinding& binding : button->onClick) {
      // A binding that reaches nothing is still listed, with an empty type, and with an empty
      // target if it has none. The list therefore has as many entries as the buttons have
      // bindings.
      const Behaviour* receiver = binding.Receiver();
      clicks.push_back({{"type", receiver ? receiver->Type().name : ""},
                        {"method", binding.method},
                        {"target", binding.target ? binding.target->Path() : ""}});
    }
  return clicks;
}

void DescribeWidgets(const Node& node, ordered_json& entry) {
  // Keys are written only for what the node has, so a reader must expect "rect", "text" or
  // "sprite" to be absent.
  if (const Widget* widget = node.GetComponent<Widget>()) {
    entry["rect"] = RectJson(widget->WorldRect());
    entry["alpha"] = Round(widget->FinalAlpha());
    entry["depth"] = widget->depth;
  }
  if (const Label* label = node.GetComponent<Label>()) entry["text"] = label->text;
  // A sprite takes precedence over a texture, and a texture widget with no texture set adds no
  // key.
  if (const SpriteWidget* sprite = node.GetComponent<SpriteWidget>()) entry["sprite"] = sprite->spriteName;
  else if (const TextureWidget* texture = node.GetComponent<TextureWidget>(); texture && texture->mainTexture)
    entry["texture"] = texture->mainTexture->name;
}

void DescribeTweens(const Node& node, ordered_json& entry) {
  // Keyed by type name, so each type appears once per node. The object is added only when it has
  // entries.
  ordered_json tweens = ordered_json::object();
  for (const Tween* tween : node.GetComponents<Tween>())
    tweens[tween->Type().name] = {{"playing", tween->isActiveAndEnabled()}, {"factor", Round(tween->factor())}};
  if (!tweens.empty()) entry["tweens"] = tweens;
}

ordered_json Describe(const Node& node) {
  // The position is the node's own world position, whereas scale and rotation below are the local
  // values, without the parents' share.
  const Vector3 position = node.position();
  ordered_json entry = {
      {"active", node.activeInHierarchy()},
      {"position", {Round(position.x), Round(position.y)}},
      {"scale", {Round(node.localScale.x), Round(node.localScale.y)}},
      {"rotation", Round(node.localEulerAngles.z)},
  };
  ordered_json components = ordered_json::array();
  // Behaviours that are no longer alive can still be in the node's list, so they are filtered out
  // here.
  for (const auto& behaviour : node.Behaviours())
    if (behaviour->IsAlive()) components.push_back(behaviour->Type().name);
  entry["components"] = components;
  DescribeWidgets(node, entry);
  DescribeTweens(node, entry);
  // Clicks are listed under the collider, so a button on a node without one does not show any.
  if (const BoxCollider* collider = node.GetComponent<BoxCollider>())
    entry["collider"] = {
        {"enabled", collider->enabled()}, {"rect", RectJson(ColliderRect(*collider))}, {"clicks", Clicks(node)}};
  return entry;
}

void AddTree(const Node& node, ordered_json& nodes, std::map<std::string, int>& seen) {
  // Skips the whole subtree, as the children are reached only through this node.
  if (!node.IsAlive()) return;
  std::string key = node.Path();
  // The first node with a path keeps it plain and later ones get a number. Two roots named Row,
  // each with a child Icon, give Row, Row/Icon, Row[2] and Row/Icon[2]; the child's number comes
  // from its own path, not from its parent's key.
  if (const int count = ++seen[key]; count > 1) key += "[" + std::to_string(count) + "]";
  nodes[key] = Describe(node);
  // Parents come before their children, and siblings keep their order in the tree.
  for (int i = 0; i < node.childCount(); ++i) AddTree(*node.GetChild(i), nodes, seen);
}
}  // namespace

ordered_json SceneDump::Make(Scene& scene) {
  ordered_json nodes = ordered_json::object();
  // Shared by all roots, because two roots may have the same name.
  std::map<std::string, int> seen;
  for (const auto& root : scene.Roots()) AddTree(*root, nodes, seen);
  return {{"frame", Time::frameCount()},
          {"time", Round(Time::time())},
          {"screen", {Screen::width(), Screen::height()}},
          {"audioPaused", AudioListener::pause()},
          {"nodes", nodes}};
}

ordered_json SceneDump::Sounds(const AudioRecorder& heard) {
  // Indexed directly by the event's kind, so the order must match the values of that enumeration,
  // and a new kind needs its name added here.
  static const char* const kinds[] = {"play", "oneShot", "stop"};
  ordered_json sounds = ordered_json::array();
  for (const AudioEvent& event : heard.Events())
    sounds.push_back({{"frame", event.frame},
                      {"time", Round(event.time)},
                      {"kind", kinds[event.kind]},
                      {"source", event.source},
                      {"clip", event.clip},
                      {"volume", Round(event.volume)}});
  return sounds;
}
