// A test double for the engine core: a behaviour that writes every hook, named method call
// and timed-sequence step it receives into one journal, as "<node name>:<what>", so that
// tests can check order and counts even after the behaviour is gone.
#pragma once

#include <string>
#include <vector>

#include "platform/Object.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Node.h"

class Probe : public Behaviour {
  GRILLORY_BEHAVIOUR(Probe)
 public:
  static std::vector<std::string>& Journal();
  // The journal's entries of one node, without the node name ("Awake", "Update", ...).
  static std::vector<std::string> EntriesOf(const std::string& nodeName);
  static int Count(const std::string& entry);

  // Settings, for the copy tests.
  int value = 0;
  Ref<Node> target;
  Ref<Probe> partner;

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

  // Methods by name.
  void Tick() { Note("Tick"); }
  void Tock() { Note("Tock"); }
  void Take(Node* argument) { Note("Take " + (argument ? argument->name : std::string("null"))); }

  // Notes "Step" once per frame, for ever.
  Sequence EveryFrame();
  // Waits, then notes "Waited".
  Sequence WaitThenNote(float seconds);
  // Starts EveryFrame from inside its own step, noting "Outer before" and "Outer after".
  Sequence StartsAnother();

 private:
  void Note(const std::string& what) { Journal().push_back(node().name + ":" + what); }
};
