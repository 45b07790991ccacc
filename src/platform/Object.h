// Lifetime tokens for scene objects, and Ref<T>: a reference to a node or behaviour that
// reads as null once its target is destroyed, so a stale reference is seen, never followed.
#pragma once

#include <memory>

// Shared by an object and every Ref to it; cleared when the object is destroyed.
struct ObjectLife {
  bool alive = true;
};

class Object {
 public:
  Object() : life(std::make_shared<ObjectLife>()) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() { life->alive = false; }

  bool IsAlive() const { return life->alive; }
  const std::shared_ptr<ObjectLife>& Life() const { return life; }
  void MarkDestroyed() { life->alive = false; }

 private:
  std::shared_ptr<ObjectLife> life;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : ptr(target), life(target ? target->Life() : nullptr) {}
  template <class U>
  Ref(const Ref<U>& other) : Ref(other.Get()) {}

  T* Get() const { return life && life->alive ? ptr : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  operator T*() const { return Get(); }
  bool operator==(const Ref& other) const { return Get() == other.Get(); }
  bool operator==(const T* other) const { return Get() == other; }

 private:
  T* ptr = nullptr;
  std::shared_ptr<ObjectLife> life;
};
