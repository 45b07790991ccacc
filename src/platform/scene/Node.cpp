// Node tree operations, activation and behaviour look-up.
#include "platform/scene/Node.h"

#include <algorithm>

#include "platform/scene/Scene.h"
#include "platform/scene/Scheduler.h"

// Keeps the node tree and turns changes of the active flag or the parent into behaviour hooks.
// SetActive and SetParent compare activeInHierarchy before and after the change and call
// PropagateActivation only when the result differs, while Attach wakes a behaviour added to an
// active node. During a load they leave the hooks to Scene::EndLoad, which wakes the loaded trees.
// Look-ups by name or type skip destroyed children and behaviours.
Node::Node(Scene& scene, std::string nodeName) : name(std::move(nodeName)), owningScene(&scene) {}

Node::~Node() {
  // Children and behaviours go with their node; mark them first so Refs read null.
  for (auto& behaviour : behaviours) behaviour->MarkDestroyed();
}

Node* Node::root() {
  Node* node = this;
  while (node->parentNode) node = node->parentNode;
  return node;
}

Node* Node::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children[index].get();
}

// Walks one name per round: "burger/2" finds the child "burger" first, then "2" below it. Only the
// first live child of a name is entered, so a later sibling with the same name is not tried if the
// rest of the path fails.
Node* Node::FindChild(const std::string& path) const {
  const Node* node = this;
  std::size_t start = 0;
  while (node && start <= path.size()) {
    const std::size_t slash = path.find('/', start);
    const std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    const Node* next = nullptr;
    for (const auto& child : node->children)
      if (child->IsAlive() && child->name == part) {
        next = child.get();
        break;
      }
    node = next;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return const_cast<Node*>(node);
}

std::string Node::Path() const {
  std::vector<const Node*> chain;
  for (const Node* node = this; node; node = node->parentNode) chain.push_back(node);
  std::string path = chain.back()->name;
  for (auto node = chain.rbegin() + 1; node != chain.rend(); ++node) path += "/" + (*node)->name;
  return path;
}

// One inactive ancestor is enough to make the whole subtree inactive, and a template counts as
// inactive whatever its flags, so its behaviours do not wake.
bool Node::activeInHierarchy() const {
  for (const Node* node = this; node; node = node->parentNode)
    if (!node->isActiveSelf) return false;
  return !isTemplate();
}

bool Node::isTemplate() const {
  const Node* node = this;
  while (node->parentNode) node = node->parentNode;
  return node->templateRoot;
}

void Node::SetActive(bool value) {
  if (isActiveSelf == value) return;
  const bool was = activeInHierarchy();
  isActiveSelf = value;
  const bool now = activeInHierarchy();
  if (was != now && !owningScene->IsLoading()) PropagateActivation(now);
}

void Node::PropagateActivation(bool nowActive) {
  std::vector<Ref<Behaviour>> snapshot;
  for (const auto& behaviour : behaviours) snapshot.emplace_back(behaviour.get());
  for (const Ref<Behaviour>& behaviour : snapshot) {
    // A hook run earlier in this loop may have destroyed this behaviour or switched the node back;
    // the remaining hooks would then be wrong for its state.
    if (!behaviour || activeInHierarchy() != nowActive) continue;
    if (nowActive) {
      owningScene->Wake(*behaviour);
    } else {
      // Disable returns early for a behaviour that is not enabled, but its sequences must end with
      // the node too, so they are stopped here first.
      owningScene->sequenceScheduler->StopAll(*behaviour);
      owningScene->Disable(*behaviour);
    }
  }
  std::vector<Ref<Node>> kids;
  for (const auto& child : children) kids.emplace_back(child.get());
  // A child with its own flag off was inactive before and stays so. A child that a hook moved
  // elsewhere is left to SetParent.
  for (const Ref<Node>& child : kids)
    if (child && child->isActiveSelf && child->parentNode == this) child->PropagateActivation(nowActive);
}

Affine2D Node::WorldMatrix() const { return parentNode ? parentNode->WorldMatrix() * LocalMatrix() : LocalMatrix(); }

Vector3 Node::position() const {
  const Vector2 p = WorldMatrix().Apply({0, 0});
  // The matrix covers only x and y, so depth is summed up the parents: local z 1 under a parent at
  // z 2 gives 3.
  float z = localPosition.z;
  for (const Node* node = parentNode; node; node = node->parentNode) z += node->localPosition.z;
  return {p.x, p.y, z};
}

void Node::SetPosition(Vector3 world) {
  const Vector2 local =
      parentNode ? parentNode->WorldMatrix().Inverse().Apply({world.x, world.y}) : Vector2{world.x, world.y};
  float parentZ = 0;
  for (const Node* node = parentNode; node; node = node->parentNode) parentZ += node->localPosition.z;
  localPosition = {local.x, local.y, world.z - parentZ};
}

void Node::SetParent(Node* newParent) {
  if (newParent == parentNode) return;
  for (Node* node = newParent; node; node = node->parentNode)
    if (node == this) return;  // a node cannot move under its own subtree
  const bool was = activeInHierarchy();
  // Detach finds the owning list through parentNode and templateRoot, so it must run before either
  // is changed.
  std::unique_ptr<Node> self = owningScene->Detach(*this);
  // A template root moved into a tree (or to the roots) is an ordinary node from then on.
  templateRoot = false;
  parentNode = newParent;
  if (newParent) newParent->children.push_back(std::move(self));
  else owningScene->roots.push_back(std::move(self));
  const bool now = activeInHierarchy();
  if (was != now && !owningScene->IsLoading()) PropagateActivation(now);
}

Behaviour* Node::AddComponent(const TypeInfo& type) {
  if (!type.create) return nullptr;
  std::unique_ptr<Behaviour> behaviour = type.create();
  Behaviour* raw = behaviour.get();
  Attach(std::move(behaviour));
  return raw;
}

void Node::Attach(std::unique_ptr<Behaviour> behaviour) {
  Behaviour& attached = *behaviour;
  attached.owner = this;
  behaviours.push_back(std::move(behaviour));
  if (!owningScene->IsLoading() && activeInHierarchy()) owningScene->Wake(attached);
}

Behaviour* Node::GetComponent(const TypeInfo& type) const {
  for (const auto& behaviour : behaviours)
    if (behaviour->IsAlive() && behaviour->Type().IsA(type)) return behaviour.get();
  return nullptr;
}

Behaviour* Node::GetComponentInChildren(const TypeInfo& type, bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  if (Behaviour* own = GetComponent(type)) return own;
  for (const auto& child : children) {
    if (!child->IsAlive() || (!includeInactive && !child->isActiveSelf)) continue;
    if (Behaviour* found = child->GetComponentInChildren(type, includeInactive)) return found;
  }
  return nullptr;
}

void Node::SendMessage(const std::string& method, Node* argument) {
  // The called method may add or destroy behaviours; Refs in a copy keep the loop valid, and one
  // destroyed meanwhile is skipped.
  std::vector<Ref<Behaviour>> snapshot;
  for (const auto& behaviour : behaviours) snapshot.emplace_back(behaviour.get());
  for (const Ref<Behaviour>& behaviour : snapshot)
    if (behaviour)
      if (const MethodInfo* info = behaviour->Type().FindMethod(method)) info->call(*behaviour, argument);
}
