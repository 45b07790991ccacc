// Rotate turns a quarter turn per second at speed 90, whatever the frame rate.
#include "helpers/Rotate.h"

#include <gtest/gtest.h>

#include "CurrentScene.h"
#include "platform/scene/Scene.h"

TEST(Rotate, AQuarterTurnPerSecondAtAnyFrameRate) {
  for (int fps : {10, 30, 60}) {
    Scene scene;
    CurrentScene installedScene{scene};
    Node* node = scene.CreateNode("Spinner");
    node->AddComponent<Rotate>()->speed = 90;
    for (int i = 0; i < fps; ++i) scene.Frame(1.0f / fps);
    EXPECT_NEAR(node->localEulerAngles.z, 90, 0.01) << fps << " frames a second";
  }
}
