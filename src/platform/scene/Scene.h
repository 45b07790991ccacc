// The live scene: root nodes, templates kept outside the live tree, global finds, copies,
// destruction, survival across scene loads, the frame stages and the scheduler.
//
// One Scene is current at a time: the one installed by whoever made it (the application for a
// run, a test for its own); game code reaches it through Scene::Current(). While a scene is
// destroyed it is current, so its nodes' destruction hooks find their own scene, and a
// destroyed scene is never left current.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Object.h"
#include "platform/scene/Node.h"

class Scheduler;

class Scene {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  static Scene& Current();
  static bool HasCurrent();
  // Null removes the current scene.
  static void Install(Scene* scene);

  Node* CreateNode(const std::string& name, Node* parent = nullptr);
  // A template root: never found, never updated; Instantiate copies it into the live tree.
  Node* CreateTemplate(const std::string& name);
  Node* FindTemplate(const std::string& name) const;
  const std::vector<std::unique_ptr<Node>>& Roots() const { return roots; }
  const std::vector<std::unique_ptr<Node>>& Templates() const { return templates; }

  // A deep copy under `parent` (null: a new root). References inside the copied subtree
  // point into the copy; references outside keep their targets.
  Node* Instantiate(const Node& original, Node* parent);

  // At the end of the frame.
  void Destroy(Node* node);
  void Destroy(Behaviour* behaviour);
  // At once: hooks run now, memory goes at the end of the frame.
  void DestroyImmediate(Node* node);
  void DestroyImmediate(Behaviour* behaviour);
  void DontDestroyOnLoad(Node* node);

  // Nodes created between these get their hooks only at EndLoad, after all their fields are
  // bound; EndLoad wakes them in tree order.
  void BeginLoad();
  void EndLoad();
  bool IsLoading() const { return loadDepth > 0; }
  // The first half of loading a further scene: every root not marked to survive goes.
  void UnloadAllButPersistent();

  // Global finds among active nodes, in tree order.
  Node* Find(const std::string& nameOrPath) const;
  Node* FindWithTag(const std::string& tag) const;
  std::vector<Node*> FindAllWithTag(const std::string& tag) const;
  Behaviour* FindObjectOfType(const TypeInfo& type) const;
  std::vector<Behaviour*> FindObjectsOfType(const TypeInfo& type) const;
  template <class T>
  T* FindObjectOfType() const {
    return static_cast<T*>(FindObjectOfType(T::StaticType()));
  }
  template <class T>
  std::vector<T*> FindObjectsOfType() const {
    std::vector<T*> found;
    for (Behaviour* behaviour : FindObjectsOfType(T::StaticType())) found.push_back(static_cast<T*>(behaviour));
    return found;
  }
  // The node at a "/"-joined path from a root (or a template root).
  Node* FindPath(const std::string& path, bool includeTemplates = false) const;

  // One frame after input: clock, pending starts, Update, due sequences and delayed calls,
  // animation, LateUpdate, end-of-frame destruction. `afterClock` runs right after the clock: the frame
  // loop's hand-overs that need the advanced clock (ad SDK events) and the input.
  void Frame(float unscaledDelta, const std::function<void()>& afterClock = {});
  void SendApplicationPause(bool paused);

  Scheduler& scheduler() { return *sequenceScheduler; }

 private:
  friend class Node;
  friend class Behaviour;

  void Wake(Behaviour& behaviour);
  void Enable(Behaviour& behaviour);
  void Disable(Behaviour& behaviour);
  void RunPendingStarts();
  void RunOnLive(void (Behaviour::*hook)());
  void TearDown(Node& node);
  void TearDown(Behaviour& behaviour);
  std::unique_ptr<Node> Detach(Node& node);
  void FlushDestroyed();
  std::unique_ptr<Node> CloneTree(const Node& original, Node* parent, ObjectRemap& remap);
  void CopyFields(const Node& original, ObjectRemap& remap);
  void WakeLoaded(Node& node);
  std::vector<std::unique_ptr<Node>>& SiblingsOf(Node& node);

  std::vector<std::unique_ptr<Node>> roots;
  std::vector<std::unique_ptr<Node>> templates;
  std::vector<Ref<Behaviour>> live;          // woken behaviours, in wake order
  std::vector<Ref<Behaviour>> pendingStart;  // enabled but not yet started
  std::vector<Ref<Node>> destroyQueue;
  std::vector<Ref<Behaviour>> destroyBehaviourQueue;
  std::vector<std::unique_ptr<Node>> graveyard;
  std::vector<std::unique_ptr<Behaviour>> behaviourGraveyard;
  std::vector<Ref<Node>> loaded;  // roots created during a load
  // Held by pointer so that the scheduler's header stays out of everything that sees a scene.
  std::unique_ptr<Scheduler> sequenceScheduler;
  int loadDepth = 0;
};
