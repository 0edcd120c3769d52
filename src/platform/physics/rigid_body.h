#pragma once
// A rigid body on a scene object, simulated by the physics world on the 0.02 s step.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "platform/engine/component.h"

namespace physics {

namespace detail {
struct BodyRecord;
struct Access;
}  // namespace detail

enum class ForceMode {
  Force,           // N, scaled by mass, over the step
  Acceleration,    // m/s^2, mass-independent, over the step
  Impulse,         // N*s, at once
  VelocityChange,  // m/s, at once, mass-independent
};

class RigidBody : public engine::Behaviour {
 public:
  // Scene fields; changes are picked up at the next physics step.
  float mass = 1.f;
  float drag = 0.f;
  float angularDrag = 0.05f;
  bool useGravity = true;
  bool isKinematic = false;     // moved by its transform, pushes others, feels nothing
  bool freezeRotation = false;  // no rotation from the simulation
  glm::vec3 centerOfMass{0.f};  // local offset

  ~RigidBody() override;

  glm::vec3 velocity() const;
  void setVelocity(const glm::vec3& v);
  glm::vec3 angularVelocity() const;
  void setAngularVelocity(const glm::vec3& w);
  void addForce(const glm::vec3& f, ForceMode mode = ForceMode::Force);
  void addTorque(const glm::vec3& t, ForceMode mode = ForceMode::Force);
  void setKinematic(bool on);
  void setFreezeRotation(bool on);
  // A clean teleport: the body appears at the pose with no sweep, velocities zeroed.
  void setPose(const glm::vec3& position, const glm::quat& rotation);
  void wakeUp();
  bool sleeping() const;
  bool inWorld() const { return record_ != nullptr; }  // its Bullet body exists

 protected:
  void onEnabled() override;
  void onDisabled() override;

 private:
  friend struct detail::Access;
  struct Push {
    glm::vec3 value;
    ForceMode mode;
    bool torque;
  };
  void push(const glm::vec3& v, ForceMode mode, bool torque);

  detail::BodyRecord* record_ = nullptr;
  bool pending_ = false;
  // Until the world builds the body: what it starts with.
  glm::vec3 velocity_{0.f};
  glm::vec3 angularVelocity_{0.f};
  std::vector<Push> pushes_;
};

}  // namespace physics
