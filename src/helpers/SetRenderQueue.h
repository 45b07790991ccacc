// Gives its node's renderer a material of its own with a chosen render queue, every frame,
// and destroys the last such material with the node.
#pragma once

#include <memory>

#include "platform/Object.h"
#include "platform/graphics/Material.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/scene/Behaviour.h"

class SetRenderQueue : public Behaviour {
  GRILLORY_BEHAVIOUR(SetRenderQueue)
 public:
  int renderQueue = 0;
  std::shared_ptr<Material> mMat;
  Ref<MeshRenderer> ren;

  void Start() override;
  void Update() override;
  void OnDestroy() override { mMat.reset(); }
};
