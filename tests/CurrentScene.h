// A test's scene made current by the test that made it: CurrentScene installs a scene for as
// long as it lives and puts back the one current before (declare it right after the scene);
// MakeCurrentScene makes a scene and installs it, for a test that replaces its scene.
#pragma once

#include <memory>

#include "platform/scene/Scene.h"

class CurrentScene {
 public:
  explicit CurrentScene(Scene& scene) : before(Scene::HasCurrent() ? &Scene::Current() : nullptr) {
    Scene::Install(&scene);
  }
  ~CurrentScene() { Scene::Install(before); }
  CurrentScene(const CurrentScene&) = delete;
  CurrentScene& operator=(const CurrentScene&) = delete;

 private:
  Scene* before;
};

inline std::unique_ptr<Scene> MakeCurrentScene() {
  auto scene = std::make_unique<Scene>();
  Scene::Install(scene.get());
  return scene;
}
