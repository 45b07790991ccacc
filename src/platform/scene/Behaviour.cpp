// Behaviour state changes and its scheduling shortcuts.
#include "platform/scene/Behaviour.h"

#include "platform/Log.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/time/Scheduler.h"

const TypeInfo& Behaviour::StaticType() {
  static const TypeInfo& info = [] () -> const TypeInfo& {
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
  if (!owner || !awoken || !owner->activeInHierarchy()) return;
  if (value)
    scene().Enable(*this);
  else
    scene().Disable(*this);
}

bool Behaviour::isActiveAndEnabled() const { return isEnabled && owner && owner->activeInHierarchy(); }

SequenceId Behaviour::StartCoroutine(Sequence sequence) {
  // An inactive node runs no sequences, as the engine refuses to start one there.
  if (!owner->activeInHierarchy()) {
    Log::Error("Coroutine couldn't be started because the game object '" + owner->name + "' is inactive!");
    return 0;
  }
  return scene().scheduler().Start(*this, std::move(sequence));
}

void Behaviour::StopCoroutine(SequenceId id) { scene().scheduler().Stop(id); }
void Behaviour::StopAllCoroutines() { scene().scheduler().StopAll(*this); }

void Behaviour::Invoke(const std::string& method, float delay) { scene().scheduler().Invoke(*this, method, delay); }
void Behaviour::InvokeRepeating(const std::string& method, float delay, float period) {
  scene().scheduler().Invoke(*this, method, delay, period);
}
void Behaviour::CancelInvoke(const std::string& method) { scene().scheduler().CancelInvoke(*this, method); }
void Behaviour::CancelInvoke() { scene().scheduler().CancelAllInvokes(*this); }
bool Behaviour::IsInvoking(const std::string& method) const { return scene().scheduler().IsInvoking(*this, method); }
