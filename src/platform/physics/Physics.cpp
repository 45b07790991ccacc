// The raycast over all colliders and the trigger overlap bookkeeping.
#include "platform/physics/Physics.h"

#include <utility>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

namespace {
// Raycast and Step both start from this list of enabled colliders, gathered afresh on each call.
// Raycast keeps the nearest hit among those whose layer is in the mask. Step compares the world
// boxes pair by pair, replaces each collider's memory of what it touches, and only then tells the
// nodes about new overlaps through TellNode.
std::vector<Collider*> EnabledColliders(const Scene& scene) {
  std::vector<Collider*> colliders = scene.FindObjectsOfType<Collider>();
  std::erase_if(colliders, [](Collider* collider) { return !collider->enabled(); });
  return colliders;
}

// Behaviours may add or destroy components and nodes while they are told: tell a snapshot.
void TellNode(const Ref<Collider>& receiver, const Ref<Collider>& other) {
  // Behaviours told earlier in the same step may have destroyed either collider.
  if (!receiver || !other) return;
  std::vector<Ref<Behaviour>> listeners;
  for (const auto& behaviour : receiver->node().Behaviours()) listeners.emplace_back(behaviour.get());
  for (const Ref<Behaviour>& listener : listeners)
    if (listener && other) listener->OnTriggerEnter(*other);
}
}  // namespace

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
  if (!Scene::HasCurrent()) return false;
  const LayerMask mask{layerMask};
  bool found = false;
  for (Collider* collider : EnabledColliders(Scene::Current())) {
    if (!mask.Contains(collider->node().layer)) continue;
    RaycastHit candidate;
    // Each collider fills its own candidate, so a farther hit never overwrites the caller's; on a
    // tie the collider found first stays.
    if (!collider->Raycast(ray, maxDistance, candidate) || (found && candidate.distance >= hit.distance)) continue;
    hit = candidate;
    found = true;
  }
  return found;
}

void Physics::Step(Scene& scene) {
  const std::vector<Collider*> colliders = EnabledColliders(scene);
  std::vector<Bounds> boxes;
  for (Collider* collider : colliders) boxes.push_back(collider->WorldBounds());

  // The new overlaps are gathered apart from `touching`, because IsTouching must still answer from
  // the previous step while the pairs are compared.
  std::vector<std::vector<Ref<Collider>>> nowTouching(colliders.size());
  std::vector<std::pair<Ref<Collider>, Ref<Collider>>> starts;
  for (std::size_t i = 0; i < colliders.size(); ++i)
    for (std::size_t j = i + 1; j < colliders.size(); ++j) {
      Collider* a = colliders[i];
      Collider* b = colliders[j];
      if ((!a->isTrigger && !b->isTrigger) || !boxes[i].Intersects(boxes[j])) continue;
      nowTouching[i].emplace_back(b);
      nowTouching[j].emplace_back(a);
      // Disabling a collider forgets its overlaps, so one side may remember alone.
      if (!a->IsTouching(*b) || !b->IsTouching(*a)) starts.emplace_back(a, b);
    }
  // This must come before the telling: a behaviour that disables a collider clears its `touching`,
  // and storing the lists afterwards would bring the forgotten overlaps back.
  for (std::size_t i = 0; i < colliders.size(); ++i) colliders[i]->touching = std::move(nowTouching[i]);

  for (const auto& [a, b] : starts) {
    TellNode(a, b);
    TellNode(b, a);
  }
}
