/*
 * Simulates particles that leave the object in a cone around its up axis. Each frame ages and
 * moves the live ones, drops the expired, then emits what the rate has earned since the last step.
 * One flag tracks emission and another whether a run is in progress; the step itself checks
 * neither before moving particles, so those left after a stop still fly out their lives. Settings
 * are bounded where they are used, so the public fields can be changed mid-run.
 */
#include "platform/render/particle_system.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "platform/engine/engine.h"
#include "platform/engine/object.h"
#include "platform/engine/type_registry.h"

namespace render {
namespace {

// Checks for finiteness first because clamp would let NaN through; infinities also take the
// fallback, not the nearer bound.
float sane(float v, float lo, float hi, float fallback) {
  return std::isfinite(v) ? std::clamp(v, lo, hi) : fallback;
}

constexpr int kMaxParticles = 100000;

}  // namespace

float ParticleSystem::lifetimeSeconds() const {
  return sane(lifetime, 0.01f, 600.f, 1.f);
}

void ParticleSystem::play() {
  if (playing_) return;
  // Happens once per system, so a restart carries on the random sequence instead of repeating the
  // last burst.
  if (!seeded_) {
    // Seeded by where it sits, so that a run repeats and neighbours differ.
    rng_.seed(static_cast<std::uint32_t>(std::hash<std::string>{}(object().path())) | 1u);
    seeded_ = true;
  }
  // Room for as many as it may hold, once: emitting then never grows the list mid-run.
  particles_.reserve(static_cast<std::size_t>(std::clamp(maxParticles, 0, kMaxParticles)));
  playing_ = emitting_ = true;
  elapsed_ = owed_ = 0.f;
  emit(std::max(0, burst));
}

void ParticleSystem::stop() {
  playing_ = emitting_ = false;
}

void ParticleSystem::restart() {
  particles_.clear();
  // play() returns at once while a run is in progress, so the flags must be cleared first.
  stop();
  play();
}

void ParticleSystem::emit(int count) {
  const int cap = std::clamp(maxParticles, 0, kMaxParticles);
  const glm::vec3 origin = object().transform().position();
  const glm::vec3 up = object().transform().up();
  // Picks a helper axis well away from `up`; a nearly parallel one would give a cross product too
  // short to normalise.
  const glm::vec3 side = std::abs(up.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
  const glm::vec3 a = glm::normalize(glm::cross(up, side));
  const glm::vec3 b = glm::cross(up, a);
  const float cosSpread = std::cos(glm::radians(sane(spread, 0.f, 180.f, 30.f)));
  const float v = sane(speed, 0.f, 1e4f, 0.f);
  std::uniform_real_distribution<float> unit(0.f, 1.f);
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < cap; ++i) {
    // Drawing the cosine uniformly spreads directions evenly over the cap, where drawing the angle
    // would crowd them at the centre. A spread of 30 degrees gives cosines from 1 down to about
    // 0.866; 180 covers the whole sphere.
    const float c = 1.f - unit(rng_) * (1.f - cosSpread);
    const float s = std::sqrt(std::max(0.f, 1.f - c * c));
    const float phi = glm::two_pi<float>() * unit(rng_);
    const glm::vec3 dir = up * c + (a * std::cos(phi) + b * std::sin(phi)) * s;
    particles_.push_back({origin, dir * v * (0.7f + 0.3f * unit(rng_)), 0.f});
  }
}

void ParticleSystem::advance(float seconds) {
  const float dt = sane(seconds, 0.f, 1.f, 0.f);
  const float life = lifetimeSeconds();
  const glm::vec3 g{0.f, -sane(gravity, -1e3f, 1e3f, 0.f), 0.f};
  for (Particle& p : particles_) {
    p.age += dt;
    // Velocity changes before position, so this step's gravity already counts in this step's
    // movement.
    p.velocity += g * dt;
    p.position += p.velocity * dt;
  }
  // Expired particles go before new ones are emitted, which frees their room under the cap.
  std::erase_if(particles_, [&](const Particle& p) { return p.age >= life; });
  if (emitting_) {
    elapsed_ += dt;
    owed_ += sane(rate, 0.f, 1e5f, 0.f) * dt;
    // Only whole particles are emitted. At a rate of 20 and steps of 0.016 s, 0.32 is owed per
    // step; the fourth reaches 1.28, emits one and carries 0.28. Particles refused by a full list
    // are not owed again.
    const int due = static_cast<int>(owed_);
    owed_ -= static_cast<float>(due);
    emit(due);
    if (!looping && elapsed_ >= sane(duration, 0.f, 1e6f, 1.f)) emitting_ = false;
  }
  // A run that has finished emitting counts as playing until its last particle dies.
  if (!emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::onEnabled() {
  if (playOnStart) restart();
}

void ParticleSystem::onFrame() {
  advance(object().engine().clock().delta);
}

void ParticleSystem::describe() {
  engine::describeType<ParticleSystem>("ParticleSystem")
      .field("color", &ParticleSystem::color)
      .field("endColor", &ParticleSystem::endColor)
      .field("rate", &ParticleSystem::rate)
      .field("burst", &ParticleSystem::burst)
      .field("duration", &ParticleSystem::duration)
      .field("looping", &ParticleSystem::looping)
      .field("playOnStart", &ParticleSystem::playOnStart)
      .field("lifetime", &ParticleSystem::lifetime)
      .field("speed", &ParticleSystem::speed)
      .field("spread", &ParticleSystem::spread)
      .field("size", &ParticleSystem::size)
      .field("gravity", &ParticleSystem::gravity)
      .field("additive", &ParticleSystem::additive)
      .field("maxParticles", &ParticleSystem::maxParticles)
      .op("Play", &ParticleSystem::play)
      .op("Stop", &ParticleSystem::stop)
      .op("Restart", &ParticleSystem::restart);
}

}  // namespace render
