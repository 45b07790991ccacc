// A live scene on a fresh game clock for the UI toolkit's tests, with node and texture
// makers and a binder that reads scene-file values into fields by name.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "CurrentScene.h"
#include "platform/render/Image.h"
#include "platform/resources/Texture2D.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneBindContext.h"
#include "platform/time/Time.h"

class UITestScene : public ::testing::Test, public SceneBindContext {
 protected:
  UITestScene() { Time::Reset(); }
  ~UITestScene() override { Time::Reset(); }

  Node* Make(const std::string& name, Node* parent = nullptr) { return scene.CreateNode(name, parent); }

  // Runs `count` frames of `seconds` each.
  void Step(float seconds, int count = 1) {
    for (int i = 0; i < count; ++i) scene.Frame(seconds);
  }

  static std::shared_ptr<Texture2D> Solid(int width, int height, Rgba color, const std::string& name = "solid") {
    return std::make_shared<Texture2D>(Image(width, height, color), name);
  }

  // Binds `value` to the field `field` of `behaviour` as a scene file would; the error text.
  std::string BindField(Behaviour& behaviour, const std::string& field, const nlohmann::json& value) {
    const FieldInfo* info = behaviour.Type().FindField(field);
    if (!info) return "no field " + field;
    return info->bind(behaviour, value, *this);
  }

  Node* ResolveNode(const std::string& path, std::string& error) override {
    Node* node = scene.FindPath(path, true);
    if (!node) error = "no node at path '" + path + "'";
    return node;
  }

  Scene scene;

  CurrentScene installedScene{scene};
};
