// ZDResetAndPlayComponents restarts every listed tween from its beginning on each enabling,
// passing over an entry whose tween is gone.
#include "helpers/ZDResetAndPlayComponents.h"

#include <gtest/gtest.h>

#include "CurrentScene.h"
#include "platform/scene/Scene.h"

TEST(ZDResetAndPlayComponents, RestartsEveryListedTweenOnEachEnabling) {
  Scene scene;
  CurrentScene installedScene{scene};
  Node* node = scene.CreateNode("Badge");
  // Kept inactive while it is put together, so the restart component is first enabled at
  // SetActive(true), when its lists are filled.
  node->SetActive(false);
  auto* grow = node->AddComponent<TweenScale>();
  auto* fade = node->AddComponent<TweenAlpha>();
  auto* gone = node->AddComponent<TweenPosition>();
  for (Tween* tween : std::initializer_list<Tween*>{grow, fade, gone}) tween->SetEnabled(false);
  auto* restart = node->AddComponent<ZDResetAndPlayComponents>();
  restart->tweenScaleComponents = {grow};
  restart->tweenPositionComponents = {gone};
  restart->tweenAlphaComponents = {fade};
  // Destroyed only after it was listed, so the list still has its entry when the node becomes
  // active.
  scene.DestroyImmediate(gone);
  node->SetActive(true);
  // The tweens were switched off above, so reaching 0.5 after five frames of 0.1 s shows that the
  // restart also enabled them.
  for (int i = 0; i < 5; ++i) scene.Frame(0.1f);
  EXPECT_NEAR(grow->factor(), 0.5f, 1e-4);
  EXPECT_NEAR(fade->factor(), 0.5f, 1e-4);
  // No frame runs between off and on, so the factor must drop from 0.5 to exactly 0.
  restart->SetEnabled(false);
  restart->SetEnabled(true);
  EXPECT_EQ(grow->factor(), 0) << "back at the beginning";
  EXPECT_TRUE(fade->enabled() && fade->isForward());
}
