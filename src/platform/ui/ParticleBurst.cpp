// Particle emission, motion and drawing.
#include "platform/ui/ParticleBurst.h"

#include <algorithm>
#include <cmath>

#include "platform/Random.h"
#include "platform/time/Time.h"
#include "platform/ui/UIFields.h"

// Simulates and draws a burst of textured particles. Emit fills the list in one go, Animate moves
// and ages the particles and removes those that reached `lifetime`, and Draw places the rest. Each
// particle shares ownership of its picture, so changing `textures` does not disturb those already
// flying.
GRILLORY_REGISTER(ParticleBurst, Widget) {
  type.Field("textures", &ParticleBurst::textures);
  type.Field("count", &ParticleBurst::count, 0, 1000);
  type.Field("lifetime", &ParticleBurst::lifetime);
  type.Field("speedMin", &ParticleBurst::speedMin);
  type.Field("speedMax", &ParticleBurst::speedMax);
  type.Field("direction", &ParticleBurst::direction);
  type.Field("spread", &ParticleBurst::spread);
  type.Field("gravity", &ParticleBurst::gravity);
  type.Field("spinMin", &ParticleBurst::spinMin);
  type.Field("spinMax", &ParticleBurst::spinMax);
  type.Field("sizeMin", &ParticleBurst::sizeMin);
  type.Field("sizeMax", &ParticleBurst::sizeMax);
  type.Field("fadeTime", &ParticleBurst::fadeTime);
  type.Field("seed", &ParticleBurst::seed);
  type.Method("Emit", &ParticleBurst::Emit);
}

// Seed 0 leaves `generator` unused. Otherwise each call takes the next value from it, so adding or
// reordering calls in Emit changes how every seeded burst looks.
float ParticleBurst::Uniform(std::mt19937& generator, float low, float high) {
  if (seed == 0) return Random::Range(low, high);
  return low + (high - low) * std::uniform_real_distribution<float>(0, 1)(generator);
}

void ParticleBurst::Emit() {
  particles.clear();
  if (textures.empty()) return;
  // Created afresh for each burst, which is what makes a nonzero seed repeat.
  std::mt19937 generator(static_cast<std::uint32_t>(seed));
  constexpr float radians = 3.14159265f / 180;
  for (int i = 0; i < count; ++i) {
    // Direction 90 with spread 120 gives headings from 30 to 150 degrees.
    const float heading = (direction + Uniform(generator, -spread / 2, spread / 2)) * radians;
    const float speed = Uniform(generator, speedMin, speedMax);
    const auto pick = static_cast<std::size_t>(Uniform(generator, 0, static_cast<float>(textures.size())));
    // The limit covers a draw that lands on the upper bound: 3.0 with three textures would index
    // past the end.
    const std::shared_ptr<Texture2D>& picture = textures[std::min(pick, textures.size() - 1)];
    // An empty slot produces no particle, so a burst may hold fewer than `count`.
    if (!picture) continue;
    // The values follow Particle's member order. Braces evaluate them left to right, which keeps
    // the random draws in a fixed sequence.
    particles.push_back({{0, 0},
                         {std::cos(heading) * speed, std::sin(heading) * speed},
                         Uniform(generator, 0, 360),
                         Uniform(generator, spinMin, spinMax),
                         Uniform(generator, sizeMin, sizeMax),
                         0,
                         picture});
  }
}

void ParticleBurst::Animate() {
  const float dt = Time::deltaTime();
  for (Particle& particle : particles) {
    // Velocity is updated before position, so gravity already acts on this frame's movement.
    particle.velocity = particle.velocity + Vector2{gravity.x, gravity.y} * dt;
    particle.position = particle.position + particle.velocity * dt;
    particle.angle += particle.spin * dt;
    particle.age += dt;
  }
  std::erase_if(particles, [this](const Particle& particle) { return particle.age >= lifetime; });
}

void ParticleBurst::Draw(const WidgetDraw& draw) {
  for (const Particle& particle : particles) {
    const float left = lifetime - particle.age;
    // With lifetime 1.2 and fadeTime 0.4 a particle keeps full strength until age 0.8 and is at
    // half by age 1.0. A fadeTime of 0 skips the division and the fade.
    const float fade = fadeTime > 0 ? std::clamp(left / fadeTime, 0.0f, 1.0f) : 1.0f;
    const Texture2D& picture = *particle.texture;
    const float w = static_cast<float>(picture.width()), h = static_cast<float>(picture.height());
    // Centred on the particle, turned by its angle, y flipped from image rows to node space.
    const Affine2D place = Affine2D::Translation(particle.position.x, particle.position.y) *
                           Affine2D::RotationDegrees(particle.angle) * Affine2D::Scale(particle.size, -particle.size) *
                           Affine2D::Translation(-w / 2, -h / 2);
    draw.raster.DrawImage(picture.Drawable(), draw.toScreen * place, Tint(draw.alpha * fade), Filter::Bilinear);
  }
}
