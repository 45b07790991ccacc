// MyDestroyObject destroys its node once its delayed call runs: at once for 0, later else.
#include "helpers/MyDestroyObject.h"

#include <gtest/gtest.h>

#include "CurrentScene.h"
#include "platform/scene/Scene.h"

TEST(MyDestroyObject, DestroysItsNodeWhenTheDelayedCallRuns) {
  for (float delay : {0.0f, 0.5f}) {
    Scene scene;
    CurrentScene installedScene{scene};
    Node* node = scene.CreateNode("Spark");
    node->AddComponent<MyDestroyObject>()->destroyTime = delay;
    const Ref<Node> spark = node;
    scene.Frame(0.1f);
    scene.Frame(0.1f);
    EXPECT_EQ(!spark, delay == 0) << "after 0.2 s, delay " << delay;
    for (int i = 0; i < 5; ++i) scene.Frame(0.1f);
    EXPECT_FALSE(spark) << "delay " << delay;
  }
}
