// A small burst of textured particles, emitted each time the burst is enabled (the coin
// burst, the confetti). Each particle takes one of `textures` at random, flies off at
// `speedMin`..`speedMax` units a second in a direction within `spread` degrees around
// `direction` (0 right, 90 up), falls by `gravity`, spins, fades out over the last
// `fadeTime` seconds of its `lifetime` and is drawn at `sizeMin`..`sizeMax` times its
// picture's pixel size, tinted by the widget's colour. Positions are in the node's space.
// `seed` 0 draws from the game's random source; any other seed repeats the same burst. A scene
// file gives `count` from 0 to 1000.
#pragma once

#include <memory>
#include <random>
#include <vector>

#include "platform/resources/Texture2D.h"
#include "platform/ui/Widget.h"

class ParticleBurst : public Widget {
  GRILLORY_BEHAVIOUR(ParticleBurst)

 public:
  std::vector<std::shared_ptr<Texture2D>> textures;
  int count = 24;
  float lifetime = 1.2f;
  float speedMin = 300;
  float speedMax = 700;
  float direction = 90;
  float spread = 120;
  Vector3 gravity{0, -1200, 0};
  float spinMin = -360;
  float spinMax = 360;
  float sizeMin = 0.6f;
  float sizeMax = 1;
  float fadeTime = 0.4f;
  int seed = 0;

  // Starts a new burst, dropping any particles still flying.
  void Emit();
  int aliveCount() const { return static_cast<int>(particles.size()); }
  // The local position of particle `index`, for tests and debugging views.
  Vector2 ParticlePosition(int index) const { return particles[index].position; }

  void OnEnable() override { Emit(); }
  void Animate() override;
  void Draw(const WidgetDraw& draw) override;

 private:
  struct Particle {
    Vector2 position, velocity;
    float angle, spin, size, age;
    std::shared_ptr<const Texture2D> texture;
  };

  float Uniform(std::mt19937& generator, float low, float high);

  std::vector<Particle> particles;
};
