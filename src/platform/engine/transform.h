#pragma once
// Local pose of a scene object; the world pose is derived through its parents.
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

class SceneObject;

class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(owner) {}

  glm::vec3 localPosition{0.f};
  glm::quat localRotation{1.f, 0.f, 0.f, 0.f};
  glm::vec3 localScale{1.f};

  glm::mat4 localMatrix() const;
  glm::mat4 worldMatrix() const;
  glm::vec3 position() const;  // world
  glm::quat rotation() const;  // world
  void setPosition(const glm::vec3& world);
  void setRotation(const glm::quat& world);
  glm::vec3 forward() const;           // world +Z
  glm::vec3 right() const;             // world +X
  glm::vec3 up() const;                // world +Y
  glm::vec3 eulerAngles() const;       // world, degrees
  glm::vec3 localEulerAngles() const;  // degrees
  void setLocalEulerAngles(const glm::vec3& degrees);
  void translate(const glm::vec3& worldDelta) { setPosition(position() + worldDelta); }
  void rotate(const glm::vec3& localDegrees);  // about its own axes

 private:
  SceneObject& owner_;
};

}  // namespace engine
