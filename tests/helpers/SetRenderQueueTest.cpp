// SetRenderQueue gives the renderer its own copy of the shared material at the chosen queue,
// leaving the shared one as it was.
#include "helpers/SetRenderQueue.h"

#include <gtest/gtest.h>

#include "CurrentScene.h"
#include "platform/scene/Scene.h"

TEST(SetRenderQueue, TheRendererDrawsWithItsOwnCopyAtTheQueue) {
  Scene scene;
  CurrentScene installedScene{scene};
  Node* node = scene.CreateNode("Plate");
  auto* renderer = node->AddComponent<MeshRenderer>();
  renderer->sharedMaterial = std::make_shared<Material>();
  const std::shared_ptr<Material> shared = renderer->sharedMaterial;
  node->AddComponent<SetRenderQueue>()->renderQueue = 3100;
  scene.Frame(0.02f);
  EXPECT_EQ(renderer->material().renderQueue, 3100);
  EXPECT_EQ(shared->renderQueue, 2000);
  EXPECT_EQ(&renderer->material(), node->GetComponent<SetRenderQueue>()->mMat.get());
}
