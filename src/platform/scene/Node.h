// A scene node: name, tag, layer, active flag, transform, children and behaviours.
// Nodes own their children and behaviours; the Scene owns the roots and the templates.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Object.h"
#include "platform/math/Affine2D.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Behaviour.h"

class Scene;

class Node : public Object {
 public:
  std::string name;
  std::string tag = "Untagged";
  int layer = 0;
  Vector3 localPosition;
  Vector3 localScale = Vector3::One();
  Vector3 localEulerAngles;

  Node(Scene& scene, std::string name);
  ~Node() override;

  Scene& scene() const { return *owningScene; }
  Node* parent() const { return parentNode; }
  Node* root();
  int childCount() const { return static_cast<int>(children.size()); }
  Node* GetChild(int index) const;
  // The descendant at a "/"-joined path of child names ("burger/2"), inactive ones included.
  Node* FindChild(const std::string& path) const;
  // The "/"-joined names from the root down to this node.
  std::string Path() const;
  // Moves this node under `newParent` (null: a root of its scene), keeping its local transform.
  void SetParent(Node* newParent);

  bool activeSelf() const { return isActiveSelf; }
  bool activeInHierarchy() const;
  void SetActive(bool value);
  // A node of a template, kept outside the live tree.
  bool isTemplate() const;

  Affine2D LocalMatrix() const { return Affine2D::TRS(localPosition, localEulerAngles.z, localScale); }
  Affine2D WorldMatrix() const;
  Vector3 position() const;
  void SetPosition(Vector3 world);

  template <class T>
  T* AddComponent() {
    auto behaviour = std::make_unique<T>();
    T* raw = behaviour.get();
    Attach(std::move(behaviour));
    return raw;
  }
  Behaviour* AddComponent(const TypeInfo& type);
  template <class T>
  T* GetComponent() const {
    return static_cast<T*>(GetComponent(T::StaticType()));
  }
  Behaviour* GetComponent(const TypeInfo& type) const;
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    for (const auto& behaviour : behaviours)
      if (behaviour->IsAlive() && behaviour->Type().IsA(T::StaticType()))
        found.push_back(static_cast<T*>(behaviour.get()));
    return found;
  }
  // The first behaviour of the type on this node or below, depth first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    return static_cast<T*>(GetComponentInChildren(T::StaticType(), includeInactive));
  }
  Behaviour* GetComponentInChildren(const TypeInfo& type, bool includeInactive) const;
  const std::vector<std::unique_ptr<Behaviour>>& Behaviours() const { return behaviours; }

  // Runs the method of that name on every behaviour of this node that has one.
  void SendMessage(const std::string& method, Node* argument = nullptr);

 private:
  friend class Scene;

  void Attach(std::unique_ptr<Behaviour> behaviour);
  void PropagateActivation(bool nowActive);

  Scene* owningScene;
  Node* parentNode = nullptr;
  bool isActiveSelf = true;
  bool templateRoot = false;
  bool dontDestroyOnLoad = false;
  bool destroying = false;
  std::vector<std::unique_ptr<Node>> children;
  std::vector<std::unique_ptr<Behaviour>> behaviours;
};
