// The base of everything attached to a scene node: game behaviours, widgets, tweens,
// colliders, audio sources. Holds the enabled flag and the lifecycle hooks.
//
// Hook order (pinned by tests/platform/scene/BehaviourHooksTest.cpp):
//   Awake        once, when created on an active node, or at the node's first activation;
//   OnEnable     right after Awake, and whenever enabled and active again;
//   Start        once, in the frame's pending-start stage, before the first Update, only
//                while enabled and active;
//   Update       every frame while enabled and active, then
//   LateUpdate   every frame after the tweens;
//   OnDisable    when disabled or deactivated (only after OnEnable);
//   OnDestroy    on destruction, only if Awake ran;
//   OnApplicationPause(bool) when the application goes to or leaves the background;
//   OnTriggerEnter(other) when another trigger collider starts touching this node's.
// Deactivating the node ends the behaviour's timed sequences; disabling it does not.
//
// Across nodes (pinned by BehaviourHooksTest.ATreeWakesParentFirstAndUpdatesInWakeOrder):
//   - a subtree that becomes active (a loaded scene, SetActive(true), a new copy) wakes depth
//     first in tree order: a node's behaviours in the order they were added, each Awake then
//     OnEnable, before the node's children, first child first;
//   - a subtree that becomes inactive gets OnDisable in the same order, parent first;
//   - Start runs in the order the behaviours were enabled; Update and LateUpdate run in the
//     order the behaviours first woke, whatever their place in the tree: one that wakes later
//     (a copy made this frame, a node activated later) updates after those already running.
#pragma once

#include <string>

#include "platform/Object.h"
#include "platform/scene/TypeInfo.h"
#include "platform/time/Sequence.h"

class Node;
class Scene;

class Behaviour : public Object {
 public:
  static const TypeInfo& StaticType();
  virtual const TypeInfo& Type() const { return StaticType(); }

  Behaviour() = default;
  ~Behaviour() override = default;

  Node& node() const { return *owner; }
  Scene& scene() const;
  bool enabled() const { return isEnabled; }
  void SetEnabled(bool value);
  // Enabled and on a node that is active in the hierarchy.
  bool isActiveAndEnabled() const;

  SequenceId StartSequence(Sequence sequence);
  void StopSequence(SequenceId id);
  void StopAllSequences();

  // Delayed calls of this behaviour's methods by method-table name, on scaled time.
  void Invoke(const std::string& method, float delay);
  void InvokeRepeating(const std::string& method, float delay, float period);
  void CancelInvoke(const std::string& method);
  void CancelInvoke();
  bool IsInvoking(const std::string& method) const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool paused) {}
  virtual void OnTriggerEnter(Behaviour& other) {}
  // The toolkit's own animation (tweens, particles), run between the delayed calls and LateUpdate.
  virtual void Animate() {}

 private:
  friend class Node;
  friend class Scene;

  Node* owner = nullptr;
  bool isEnabled = true;
  bool awoken = false;
  bool started = false;
  bool onEnableCalled = false;
  bool destroying = false;
};
