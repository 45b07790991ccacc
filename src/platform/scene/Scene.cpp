// Scene tree ownership, hooks, finds, copies and the frame stages.
#include "platform/scene/Scene.h"

#include <algorithm>
#include <stdexcept>

#include "platform/scene/Scheduler.h"
#include "platform/time/Time.h"

namespace {
// Not owned: Install only stores the pointer, and a scene being destroyed puts itself here for its
// hooks, then takes itself out.
Scene* currentScene = nullptr;

// Visits active nodes depth first until `visit` returns true; returns whether it did.
template <class Visit>
bool VisitActive(Node& node, const Visit& visit) {
  // Stopping at an inactive node cuts off everything below it, so a walk from the roots reaches
  // only nodes active in the hierarchy without asking each one about its ancestors.
  if (!node.IsAlive() || !node.activeSelf()) return false;
  if (visit(node)) return true;
  for (int i = 0; i < node.childCount(); ++i)
    if (VisitActive(*node.GetChild(i), visit)) return true;
  return false;
}

template <class Visit>
void VisitActive(const std::vector<std::unique_ptr<Node>>& roots, const Visit& visit) {
  for (const auto& root : roots)
    if (VisitActive(*root, visit)) return;
}

void Prune(std::vector<Ref<Behaviour>>& list) {
  // Erasing keeps the order of the remaining entries, which is what keeps Update and LateUpdate in
  // wake order.
  std::erase_if(list, [](const Ref<Behaviour>& behaviour) { return !behaviour; });
}
}  // namespace

Scene::Scene() : sequenceScheduler(std::make_unique<Scheduler>()) {}

Scene::~Scene() {
  // Application end: every live node is destroyed with its hooks, as when the program quits;
  // the hooks find their own scene.
  Scene* const before = currentScene;
  currentScene = this;
  while (!roots.empty()) DestroyImmediate(roots.front().get());
  // The memory goes only after the last hook has run, so a hook may still hold a pointer to a node
  // torn down before it.
  graveyard.clear();
  behaviourGraveyard.clear();
  templates.clear();
  currentScene = before == this ? nullptr : before;
}

Scene& Scene::Current() {
  if (!currentScene) throw std::logic_error("no scene is loaded");
  return *currentScene;
}

bool Scene::HasCurrent() { return currentScene != nullptr; }

void Scene::Install(Scene* scene) { currentScene = scene; }

Node* Scene::CreateNode(const std::string& name, Node* parent) {
  auto node = std::make_unique<Node>(*this, name);
  Node* raw = node.get();
  raw->parentNode = parent;
  if (parent) parent->children.push_back(std::move(node));
  else roots.push_back(std::move(node));
  // Only roots are noted, because waking a root at EndLoad carries the activation down to its
  // children.
  if (IsLoading() && !parent) loaded.emplace_back(raw);
  return raw;
}

Node* Scene::CreateTemplate(const std::string& name) {
  auto node = std::make_unique<Node>(*this, name);
  // SiblingsOf relies on this flag to look for the node among the templates rather than the roots.
  node->templateRoot = true;
  templates.push_back(std::move(node));
  return templates.back().get();
}

Node* Scene::FindTemplate(const std::string& name) const {
  for (const auto& node : templates)
    if (node->name == name) return node.get();
  return nullptr;
}

// ---- hooks ----

void Scene::Wake(Behaviour& behaviour) {
  // Awake may destroy this very behaviour, or disable it, so both are checked again before
  // OnEnable.
  Ref<Behaviour> alive(&behaviour);
  if (!behaviour.awoken) {
    // Set before the hook, so an Awake that leads back here cannot run twice. Joining the live
    // list first also puts this behaviour ahead of any that its Awake wakes.
    behaviour.awoken = true;
    live.push_back(alive);
    behaviour.Awake();
  }
  if (alive && behaviour.isActiveAndEnabled()) Enable(behaviour);
}

void Scene::Enable(Behaviour& behaviour) {
  if (behaviour.onEnableCalled) return;
  behaviour.onEnableCalled = true;
  // Being disabled and enabled again before the start stage queues the behaviour twice;
  // RunPendingStarts skips the second entry because started is set by then.
  if (!behaviour.started) pendingStart.emplace_back(&behaviour);
  behaviour.OnEnable();
}

void Scene::Disable(Behaviour& behaviour) {
  if (!behaviour.onEnableCalled) return;
  // Cleared before the hook, so disabling again from inside OnDisable, or a later TearDown, does
  // not send a second OnDisable.
  behaviour.onEnableCalled = false;
  behaviour.OnDisable();
}

void Scene::RunPendingStarts() {
  std::vector<Ref<Behaviour>> due;
  // Taking the list away lets a Start enable other behaviours without disturbing this loop; those
  // wait for the next start stage, and RunOnLive passes them over until then.
  due.swap(pendingStart);
  for (const Ref<Behaviour>& behaviour : due) {
    if (!behaviour || behaviour->started) continue;
    if (!behaviour->isActiveAndEnabled()) {
      pendingStart.push_back(behaviour);  // starts once it is enabled and active again
      continue;
    }
    behaviour->started = true;
    behaviour->Start();
  }
}

void Scene::RunOnLive(void (Behaviour::*hook)()) {
  // The count is fixed up front and entries are reached by index, because a hook may wake
  // behaviours and grow the list. With 3 entries, a copy made by the first becomes the fourth and
  // is not run in this pass.
  const std::size_t count = live.size();
  for (std::size_t i = 0; i < count; ++i) {
    Behaviour* behaviour = live[i].Get();
    if (behaviour && behaviour->started && behaviour->isActiveAndEnabled()) (behaviour->*hook)();
  }
}

void Scene::SendApplicationPause(bool paused) {
  // Works on a copy because the hook may wake further behaviours. Unlike RunOnLive it does not ask
  // for started, so a behaviour still waiting for its Start is told too.
  const std::vector<Ref<Behaviour>> snapshot = live;
  for (const Ref<Behaviour>& behaviour : snapshot)
    if (behaviour && behaviour->isActiveAndEnabled()) behaviour->OnApplicationPause(paused);
}

void Scene::Frame(float unscaledDelta, const std::function<void()>& afterClock) {
  Time::Advance(unscaledDelta);
  if (afterClock) afterClock();
  // Must come before Update, since RunOnLive runs only started behaviours.
  RunPendingStarts();
  RunOnLive(&Behaviour::Update);
  sequenceScheduler->Tick();
  RunOnLive(&Behaviour::Animate);
  RunOnLive(&Behaviour::LateUpdate);
  // After the last hook stage, so whatever was queued with Destroy during the frame stays usable
  // until here. Pruning follows, to drop the entries this has just emptied, and stays outside
  // RunOnLive, which counts on fixed positions.
  FlushDestroyed();
  Prune(live);
}

// ---- destruction ----

void Scene::Destroy(Node* node) {
  if (node && node->IsAlive()) destroyQueue.emplace_back(node);
}

void Scene::Destroy(Behaviour* behaviour) {
  if (behaviour && behaviour->IsAlive()) destroyBehaviourQueue.emplace_back(behaviour);
}

void Scene::TearDown(Behaviour& behaviour) {
  if (!behaviour.IsAlive() || behaviour.destroying) return;
  // Set first, so a hook that destroys its own behaviour returns at the check above instead of
  // starting over.
  behaviour.destroying = true;
  Disable(behaviour);
  if (behaviour.awoken) behaviour.OnDestroy();
  // Stopped after the hooks, so sequences and delayed calls that OnDisable or OnDestroy start are
  // ended as well.
  sequenceScheduler->StopAll(behaviour);
  sequenceScheduler->CancelAllInvokes(behaviour);
  behaviour.MarkDestroyed();
}

void Scene::TearDown(Node& node) {
  node.destroying = true;
  // Hooks may add or remove behaviours on this node, so the loop runs over its own list of
  // pointers. One removed meanwhile is kept in the graveyard, and TearDown skips it as no longer
  // alive.
  std::vector<Behaviour*> own;
  for (const auto& behaviour : node.behaviours) own.push_back(behaviour.get());
  for (Behaviour* behaviour : own) TearDown(*behaviour);
  for (int i = 0; i < node.childCount(); ++i) TearDown(*node.children[i]);
  node.MarkDestroyed();
}

std::vector<std::unique_ptr<Node>>& Scene::SiblingsOf(Node& node) {
  if (node.parentNode) return node.parentNode->children;
  return node.templateRoot ? templates : roots;
}

std::unique_ptr<Node> Scene::Detach(Node& node) {
  std::vector<std::unique_ptr<Node>>& siblings = SiblingsOf(node);
  auto found =
      std::find_if(siblings.begin(), siblings.end(), [&](const auto& sibling) { return sibling.get() == &node; });
  // Reached when the parent link and the owning list disagree; nothing has been moved yet.
  if (found == siblings.end()) throw std::logic_error("node '" + node.Path() + "' is not where its parent says");
  std::unique_ptr<Node> owned = std::move(*found);
  siblings.erase(found);
  return owned;
}

void Scene::DestroyImmediate(Node* node) {
  if (!node || !node->IsAlive() || node->destroying) return;
  TearDown(*node);
  // Detached only after the teardown, so the hooks still see the node in its place in the tree.
  // The graveyard then keeps it allocated until FlushDestroyed or the end of the scene.
  graveyard.push_back(Detach(*node));
}

void Scene::DestroyImmediate(Behaviour* behaviour) {
  if (!behaviour || !behaviour->IsAlive() || behaviour->destroying) return;
  TearDown(*behaviour);
  auto& list = behaviour->owner->behaviours;
  // Searched for after TearDown, because hooks may have changed the list and shifted positions.
  auto found = std::find_if(list.begin(), list.end(), [&](const auto& owned) { return owned.get() == behaviour; });
  behaviourGraveyard.push_back(std::move(*found));
  list.erase(found);
}

void Scene::FlushDestroyed() {
  // Destruction may queue more destruction (OnDestroy destroying another node).
  while (!destroyQueue.empty() || !destroyBehaviourQueue.empty()) {
    // Each round takes the queues as they are, behaviours before nodes. If destroying A queues B,
    // B goes in the next round of the same flush. A target queued twice is ignored the second
    // time.
    std::vector<Ref<Behaviour>> behaviours;
    behaviours.swap(destroyBehaviourQueue);
    for (const Ref<Behaviour>& behaviour : behaviours) DestroyImmediate(behaviour.Get());
    std::vector<Ref<Node>> nodes;
    nodes.swap(destroyQueue);
    for (const Ref<Node>& node : nodes) DestroyImmediate(node.Get());
  }
  graveyard.clear();
  behaviourGraveyard.clear();
}

void Scene::DontDestroyOnLoad(Node* node) {
  // The mark goes on the root, the only level UnloadAllButPersistent looks at, so passing a child
  // keeps its whole tree.
  if (node) node->root()->dontDestroyOnLoad = true;
}

// ---- loading ----

void Scene::BeginLoad() { ++loadDepth; }

void Scene::EndLoad() {
  // Loads may nest: going from depth 2 to 1 wakes nothing, and only the step to 0 wakes the whole
  // batch.
  if (--loadDepth > 0) return;
  std::vector<Ref<Node>> batch;
  batch.swap(loaded);
  for (const Ref<Node>& node : batch)
    if (node) WakeLoaded(*node);
}

void Scene::WakeLoaded(Node& node) {
  if (node.activeInHierarchy()) node.PropagateActivation(true);
}

void Scene::UnloadAllButPersistent() {
  // Gathered first, because DestroyImmediate removes entries from the roots being walked.
  std::vector<Ref<Node>> doomed;
  for (const auto& root : roots)
    if (!root->dontDestroyOnLoad) doomed.emplace_back(root.get());
  for (const Ref<Node>& node : doomed) DestroyImmediate(node.Get());
}

// ---- finds ----

Node* Scene::Find(const std::string& nameOrPath) const {
  if (nameOrPath.find('/') != std::string::npos) {
    Node* node = FindPath(nameOrPath);
    // FindPath also returns inactive nodes, so the activity check is made here.
    return node && node->activeInHierarchy() ? node : nullptr;
  }
  Node* found = nullptr;
  VisitActive(roots, [&](Node& node) { return node.name == nameOrPath ? (found = &node, true) : false; });
  return found;
}

Node* Scene::FindWithTag(const std::string& tag) const {
  Node* found = nullptr;
  VisitActive(roots, [&](Node& node) { return node.tag == tag ? (found = &node, true) : false; });
  return found;
}

std::vector<Node*> Scene::FindAllWithTag(const std::string& tag) const {
  std::vector<Node*> found;
  VisitActive(roots, [&](Node& node) {
    if (node.tag == tag) found.push_back(&node);
    return false;
  });
  return found;
}

Behaviour* Scene::FindObjectOfType(const TypeInfo& type) const {
  Behaviour* found = nullptr;
  VisitActive(roots, [&](Node& node) { return (found = node.GetComponent(type)) != nullptr; });
  return found;
}

std::vector<Behaviour*> Scene::FindObjectsOfType(const TypeInfo& type) const {
  std::vector<Behaviour*> found;
  VisitActive(roots, [&](Node& node) {
    // Only the node has to be active; a disabled behaviour is listed too.
    for (const auto& behaviour : node.Behaviours())
      if (behaviour->IsAlive() && behaviour->Type().IsA(type)) found.push_back(behaviour.get());
    return false;
  });
  return found;
}

Node* Scene::FindPath(const std::string& path, bool includeTemplates) const {
  const std::size_t slash = path.find('/');
  // "kitchen/burger/2" has its slash at 7, giving the root name "kitchen" and the rest "burger/2".
  // Without a slash the whole path is the root name.
  const std::string rootName = path.substr(0, slash);
  auto search = [&](const std::vector<std::unique_ptr<Node>>& list) -> Node* {
    for (const auto& root : list) {
      if (!root->IsAlive() || root->name != rootName) continue;
      if (slash == std::string::npos) return root.get();
      // A root with the right name but no such descendant does not end the search; a later root of
      // the same name may have it.
      if (Node* node = root->FindChild(path.substr(slash + 1))) return node;
    }
    return nullptr;
  };
  if (Node* node = search(roots)) return node;
  return includeTemplates ? search(templates) : nullptr;
}

// ---- copies ----

std::unique_ptr<Node> Scene::CloneTree(const Node& original, Node* parent, ObjectRemap& remap) {
  auto copy = std::make_unique<Node>(*this, original.name);
  copy->tag = original.tag;
  copy->layer = original.layer;
  copy->localPosition = original.localPosition;
  copy->localScale = original.localScale;
  copy->localEulerAngles = original.localEulerAngles;
  // Written directly rather than through SetActive, so no hook runs while the copy is half built.
  // The template mark is not carried over, which makes a template's copy an ordinary node.
  copy->isActiveSelf = original.isActiveSelf;
  copy->parentNode = parent;
  remap[&original] = copy.get();
  for (const auto& behaviour : original.behaviours) {
    // Types that cannot be created have no twin and no remap entry, so CopyFields passes over them
    // too.
    if (!behaviour->IsAlive() || !behaviour->Type().create) continue;
    std::unique_ptr<Behaviour> twin = behaviour->Type().create();
    twin->owner = copy.get();
    twin->isEnabled = behaviour->isEnabled;
    remap[behaviour.get()] = twin.get();
    copy->behaviours.push_back(std::move(twin));
  }
  for (const auto& child : original.children)
    if (child->IsAlive()) copy->children.push_back(CloneTree(*child, copy.get(), remap));
  return copy;
}

void Scene::CopyFields(const Node& original, ObjectRemap& remap) {
  for (const auto& behaviour : original.behaviours) {
    auto twin = remap.find(behaviour.get());
    if (twin == remap.end()) continue;
    Behaviour& copy = *static_cast<Behaviour*>(twin->second);
    for (const FieldInfo* field : behaviour->Type().AllFields()) {
      // The copy first takes over the original's references, then remap redirects those whose
      // target was copied; the other order would leave them pointing at the original.
      field->copy(copy, *behaviour);
      if (field->remap) field->remap(copy, remap);
    }
  }
  for (const auto& child : original.children)
    if (child->IsAlive()) CopyFields(*child, remap);
}

Node* Scene::Instantiate(const Node& original, Node* parent) {
  ObjectRemap remap;
  std::unique_ptr<Node> copy = CloneTree(original, parent, remap);
  // Needs the finished remap from CloneTree, as a field may refer to a node copied later than its
  // owner. It also comes before any hook, so Awake reads the copied values.
  CopyFields(original, remap);
  Node* raw = copy.get();
  if (parent) parent->children.push_back(std::move(copy));
  else roots.push_back(std::move(copy));
  if (IsLoading()) {
    if (!parent) loaded.emplace_back(raw);
  } else if (raw->activeInHierarchy()) {
    // Woken only once linked into the tree, so hooks can reach the parent. A copy that is inactive
    // here gets its Awake at its first activation.
    raw->PropagateActivation(true);
  }
  return raw;
}
