// Particle bursts: emitted on enable, pulled by gravity, gone after their lifetime,
// repeatable with a seed.
#include "platform/ui/ParticleBurst.h"

#include "platform/ui/UITestScene.h"

namespace {

// Runs bursts with fixed settings and a fixed seed so that positions can be predicted. Enabling
// the component emits the particles, and frame steps then move and expire them. Each burst is
// configured while disabled, because settings made after enabling would come too late for the
// particles already emitted.
class ParticleBurstTest : public UITestScene {
 protected:
  ParticleBurst* MakeBurst(Node* node) {
    auto* burst = node->AddComponent<ParticleBurst>();
    burst->SetEnabled(false);
    burst->textures = {Solid(4, 4, {255, 200, 0, 255}, "coin")};
    burst->count = 12;
    burst->seed = 7;
    // Equal speed limits and no spread send every particle straight up at the same speed.
    burst->speedMin = burst->speedMax = 500;
    burst->spread = 0;
    burst->gravity = {0, -1000, 0};
    burst->lifetime = 1.2f;
    return burst;
  }
};

TEST_F(ParticleBurstTest, EmitsOnEnableRisesFallsAndEnds) {
  ParticleBurst* burst = MakeBurst(Make("coinParticles"));
  EXPECT_EQ(burst->aliveCount(), 0);
  burst->SetEnabled(true);
  EXPECT_EQ(burst->aliveCount(), 12);
  Step(0.05f, 10);
  // Gravity slows a frame before it moves: the speeds 450, 400, ... 0 add up to 2250, times 0.05 s
  // is 112.5. Moving first would give 137.5.
  EXPECT_NEAR(burst->ParticlePosition(0).y, 112.5f, 0.5f);  // 500 up, slowed by gravity
  EXPECT_NEAR(burst->ParticlePosition(0).x, 0, 0.01f);
  Step(0.05f, 10);
  EXPECT_LT(burst->ParticlePosition(0).y, 112.5f);  // falling again
  // These frames bring the total to 1.25 s, past the 1.2 s lifetime.
  Step(0.05f, 5);
  EXPECT_EQ(burst->aliveCount(), 0);
  burst->SetEnabled(false);
  burst->SetEnabled(true);
  EXPECT_EQ(burst->aliveCount(), 12);  // every enabling is a new burst
}

TEST_F(ParticleBurstTest, TheSameSeedRepeatsTheSameBurst) {
  ParticleBurst* first = MakeBurst(Make("a"));
  ParticleBurst* second = MakeBurst(Make("b"));
  for (ParticleBurst* burst : {first, second}) {
    burst->spread = 360;
    burst->speedMin = 100;
    burst->SetEnabled(true);
  }
  Step(0.05f, 6);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(first->ParticlePosition(i), second->ParticlePosition(i));
  // Guards against a burst whose particles are all alike, which would pass the loop above.
  EXPECT_NE(first->ParticlePosition(0), first->ParticlePosition(1));
}

}  // namespace
