// Base of the behaviours of which one instance serves the whole run, reached through
// T::Instance() without holding a reference (the game manager, the sound service).
// Owns, per derived type T, the bound instance, the lock around binding it and the
// quitting flag that stops a new instance being made once the first one is gone.
#pragma once

#include <mutex>

#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

template <class T>
class Singleton : public Behaviour {
 public:
  // The one instance of T: found among the active behaviours of the scene or, when there
  // is none, created on a node of its own that survives scene loads. Null (with a
  // warning) once the instance has been destroyed: at application end nothing may bring
  // a fresh one back.
  static T* Instance();

  // Test-only: forgets the bound instance and the quitting state, so that every test
  // starts from a fresh run.
  static void ResetForTests() {
    _instance = nullptr;
    applicationIsQuitting = false;
  }

  // Replaceable: a type that destroys its own duplicates decides itself when it is gone.
  void OnDestroy() override { applicationIsQuitting = true; }

 protected:
  static inline bool applicationIsQuitting = false;

 private:
  static T* Bind();
  static T* Create();

  static inline Ref<T> _instance;
  static inline std::mutex _lock;
};

template <class T>
T* Singleton<T>::Instance() {
  if (applicationIsQuitting) {
    Log::Warning("[Singleton] Instance '" + T::StaticType().name +
                 "' already destroyed on application quit. Won't create again - returning null.");
    return nullptr;
  }
  T* created = nullptr;
  {
    std::lock_guard<std::mutex> hold(_lock);
    if (_instance) return _instance.Get();
    created = Bind();
  }
  // The new node wakes outside the lock: its Awake may itself ask for Instance, which is
  // bound by now.
  if (created) created->node().SetActive(true);
  return _instance.Get();
}

// Finds the instance in the scene; returns the behaviour it had to create, if any.
template <class T>
T* Singleton<T>::Bind() {
  Scene& scene = Scene::Current();
  _instance = scene.FindObjectOfType<T>();
  if (_instance && scene.FindObjectsOfType<T>().size() > 1) {
    Log::Error(
        "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopenning the "
        "scene might fix it.");
    return nullptr;
  }
  if (_instance) {
    Log::Info("[Singleton] Using instance already created: " + _instance->node().name);
    return nullptr;
  }
  return Create();
}

// A node of its own, created inactive so that the behaviour is bound before it wakes.
template <class T>
T* Singleton<T>::Create() {
  Scene& scene = Scene::Current();
  Node* node = scene.CreateNode("(singleton) " + T::StaticType().name);
  node->SetActive(false);
  T* behaviour = node->AddComponent<T>();
  _instance = behaviour;
  scene.DontDestroyOnLoad(node);
  Log::Info("[Singleton] An instance of " + T::StaticType().name + " is needed in the scene, so '" + node->name +
            "' was created with DontDestroyOnLoad.");
  return behaviour;
}
