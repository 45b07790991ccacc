// Behaviour state changes and its scheduling shortcuts.
#include "platform/scene/Behaviour.h"

#include "platform/Log.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Scheduler.h"

// Registers the Behaviour type on first use, keeps the enabled flag in step with the hooks, and
// passes sequences and delayed calls to the scheduler of the owning node's scene. That scheduler
// is reached through the owner pointer, so a behaviour must be attached to a node before it
// starts, stops or queries either kind.
const TypeInfo& Behaviour::StaticType() {
  static const TypeInfo& info = []() -> const TypeInfo& {
    static TypeInfo type;
    type.name = "Behaviour";
    type.create = [] { return std::make_unique<Behaviour>(); };
    TypeInfo::Register(type);
    return type;
  }();
  return info;
}

Scene& Behaviour::scene() const { return owner->scene(); }

void Behaviour::SetEnabled(bool value) {
  if (isEnabled == value) return;
  isEnabled = value;
  // Until Awake has run, or while the node is inactive, only the flag changes; Scene::Wake reads
  // it later and decides whether OnEnable is due. Otherwise the hook runs at once, inside this
  // call.
  if (!owner || !awoken || !owner->activeInHierarchy()) return;
  if (value) scene().Enable(*this);
  else scene().Disable(*this);
}

bool Behaviour::isActiveAndEnabled() const { return isEnabled && owner && owner->activeInHierarchy(); }

SequenceId Behaviour::StartSequence(Sequence sequence) {
  // An inactive node runs no sequences, so none can start there.
  if (!owner->activeInHierarchy()) {
    Log::Error("Sequence couldn't be started because the node '" + owner->name + "' is inactive!");
    return 0;
  }
  return scene().scheduler().Start(*this, std::move(sequence));
}

void Behaviour::StopSequence(SequenceId id) { scene().scheduler().Stop(id); }
void Behaviour::StopAllSequences() { scene().scheduler().StopAll(*this); }

void Behaviour::Invoke(const std::string& method, float delay) { scene().scheduler().Invoke(*this, method, delay); }
void Behaviour::InvokeRepeating(const std::string& method, float delay, float period) {
  scene().scheduler().Invoke(*this, method, delay, period);
}
void Behaviour::CancelInvoke(const std::string& method) { scene().scheduler().CancelInvoke(*this, method); }
void Behaviour::CancelInvoke() { scene().scheduler().CancelAllInvokes(*this); }
bool Behaviour::IsInvoking(const std::string& method) const { return scene().scheduler().IsInvoking(*this, method); }
