// Resolving and running the calls that scene data binds to buttons and tweens.
#include "platform/ui/EventBinding.h"

#include "platform/Log.h"
#include "platform/scene/Node.h"

// Resolves a call named in scene data to a live behaviour and runs it. Receiver takes the first
// behaviour whose type has the method and, when `type` is set, is or derives from that type; an
// unknown type name matches nothing. Run makes the call or logs why it cannot.
Behaviour* EventBinding::Receiver() const {
  Node* node = target.Get();
  if (!node) return nullptr;
  for (const auto& behaviour : node->Behaviours()) {
    if (!behaviour->IsAlive()) continue;
    const TypeInfo& kind = behaviour->Type();
    if (!type.empty()) {
      const TypeInfo* wanted = TypeInfo::Find(type);
      if (wanted && kind.IsA(*wanted) && kind.FindMethod(method)) return behaviour.get();
    } else if (kind.FindMethod(method)) {
      return behaviour.get();
    }
  }
  return nullptr;
}

void EventBinding::Run(Node& caller) const {
  if (!target) {
    Log::Warning("'" + caller.Path() + "': the target of the call to " + method + " is missing");
    return;
  }
  Behaviour* receiver = Receiver();
  if (!receiver) {
    Log::Warning("'" + caller.Path() + "': no behaviour on '" + target->Path() + "' has a method " + method +
                 (type.empty() ? "" : " of type " + type));
    return;
  }
  // FindMethod finds an entry here, since Receiver returns only behaviours whose type has the
  // method.
  receiver->Type().FindMethod(method)->call(*receiver, passOwnNode ? &caller : nullptr);
}

// The by-value list also outlives the component that held it, should a call destroy that.
void EventBinding::RunAll(std::vector<EventBinding> bindings, Node& caller) {
  Ref<Node> alive(&caller);
  for (const EventBinding& binding : bindings) {
    if (!alive) return;  // a call destroyed the caller
    binding.Run(caller);
  }
}
