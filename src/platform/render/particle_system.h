#pragma once
// Billboard particles thrown from its object along its up axis: a burst when it starts playing,
// then `rate` a second while it emits (for `duration` seconds, or until stopped when looping).
// Simulated on game time in the frame step, with or without a window.
#include <cstdint>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <random>
#include <vector>

#include "platform/engine/component.h"

namespace render {

class ParticleSystem : public engine::Behaviour {
 public:
  glm::vec4 color{1.f, 0.9f, 0.4f, 1.f};     // at birth
  glm::vec4 endColor{1.f, 0.9f, 0.4f, 0.f};  // at the end of a particle's life
  float rate = 20.f;                         // a second, while emitting
  int burst = 0;                             // at each start
  float duration = 1.f;                      // emitting time when not looping
  bool looping = false;
  bool playOnStart = true;  // plays from the beginning each time it becomes active
  float lifetime = 1.f;     // seconds
  float speed = 4.f;        // metres a second at birth
  float spread = 30.f;      // degrees around the up axis
  float size = 0.3f;        // metres across
  float gravity = 0.f;      // metres a second squared, downwards
  bool additive = true;     // glows (adds light) rather than covers
  int maxParticles = 500;

  struct Particle {
    glm::vec3 position;  // world
    glm::vec3 velocity;
    float age;
  };

  void play();     // starts emitting (with the burst) unless already playing
  void stop();     // stops emitting at once; live particles fade out
  void restart();  // clears and plays from the beginning
  bool isPlaying() const { return playing_; }  // emitting, or a non-looping run still alive
  const std::vector<Particle>& particles() const { return particles_; }
  float lifetimeSeconds() const;  // `lifetime`, kept sane
  void advance(float seconds);    // the frame step does this with the frame's game time

  void onEnabled() override;
  void onFrame() override;
  static void describe();

 private:
  void emit(int count);
  std::minstd_rand rng_{1};
  bool seeded_ = false;
  bool playing_ = false;
  bool emitting_ = false;
  float elapsed_ = 0.f;
  float owed_ = 0.f;  // fractional particles carried to the next step
  std::vector<Particle> particles_;
};

}  // namespace render
