// A call by name bound in scene data: a button's click or a tween's "finished" runs
// the method `method` on a behaviour of the node `target`. With `type` set, the first
// behaviour of that type is called; without it, the first behaviour that has the method.
// With `passOwnNode` the caller's own node is the method's argument (the item buttons
// pass themselves to IngredientsItemClicked).
#pragma once

#include <string>
#include <vector>

#include "platform/Object.h"

class Behaviour;
class Node;

struct EventBinding {
  Ref<Node> target;
  std::string type;
  std::string method;
  bool passOwnNode = false;

  // The behaviour this binding calls, or null.
  Behaviour* Receiver() const;
  // Runs the call; a missing target or receiver is logged as a warning naming `caller`.
  void Run(Node& caller) const;
  // Runs every binding in order over a snapshot, so a call may change the list.
  static void RunAll(std::vector<EventBinding> bindings, Node& caller);
};
