// ScaleUpDown's first half starts from the node's own scale; then it pulses between 0.9 and 1.
#include "helpers/ScaleUpDown.h"

#include <gtest/gtest.h>

#include "CurrentScene.h"
#include "platform/scene/Scene.h"

TEST(ScaleUpDown, StartsFromTheNodesScaleThenPulsesBetweenItsTwoScales) {
  Scene scene;
  CurrentScene installedScene{scene};
  Node* node = scene.CreateNode("Pulse");
  node->localScale = {2, 2, 2};
  node->AddComponent<ScaleUpDown>();
  // Adding 0.5 before the cast rounds to the nearest frame, so 0.26 s gives 26 frames even if the
  // float product falls just under 26.
  auto stepFor = [&](float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 100 + 0.5f); ++i) scene.Frame(0.01f);
  };
  stepFor(0.25f);
  EXPECT_NEAR(node->localScale.x, 1.45f, 0.03f) << "halfway from 2 to 0.9";
  // Now 0.51 s in, just past the end of the first half.
  stepFor(0.26f);
  EXPECT_NEAR(node->localScale.x, 0.9f, 0.03f);
  // Both start beyond the opposite end of the pulse, so the first frame replaces them; the 2 s
  // that follow must reach both ends.
  float low = 2, high = 0;
  for (int i = 0; i < 200; ++i) {
    scene.Frame(0.01f);
    low = std::min(low, node->localScale.x);
    high = std::max(high, node->localScale.x);
  }
  EXPECT_NEAR(low, 0.9f, 0.01f);
  EXPECT_NEAR(high, 1.0f, 0.01f);
}
