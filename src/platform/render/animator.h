#pragma once
// Poses a figure from bool parameters. The figure's limbs are the objects named "Body", "Head",
// "ArmL", "ArmR", "LegL", "LegR" below `figure` (its own object when empty), pivoting at their
// origins (shoulders, hips). States: "walk", "dance", "sit", "idle". The state shown is the first
// of `boolStates` ("param:state") whose bool is true, else "dance", "sit", "walk" when a bool of
// that name is true, else `defaultState`. Switched off, the figure keeps its last pose.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace render {

class Animator : public engine::Behaviour {
 public:
  std::string defaultState = "idle";
  std::vector<std::string> boolStates;  // e.g. "true:dance": the bool "true" shows "dance"
  float speed = 1.f;                    // playback rate
  engine::Ref<engine::SceneObject> figure;

  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;               // false for a parameter never set
  void SetTrue(std::string name) { SetBool(name, true); }  // for bindings
  void SetFalse(std::string name) { SetBool(name, false); }
  const std::string& state() const;       // the state shown now
  float phase() const { return phase_; }  // seconds into the current state

  static bool knownState(std::string_view s);  // "walk", "dance", "sit", "idle"

  void onEnabled() override;
  void onFrame() override;
  static void describe();

 private:
  struct Limb {
    engine::Ref<engine::SceneObject> object;
    glm::vec3 restPosition{0.f};
    glm::quat restRotation{1.f, 0.f, 0.f, 0.f};
  };
  enum Part { Body, Head, ArmL, ArmR, LegL, LegR, Root, PartCount };
  void findLimbs();
  void pose(float t);
  std::string choose() const;

  std::unordered_map<std::string, bool> bools_;
  Limb limbs_[PartCount];
  engine::Ref<engine::SceneObject> rigged_;  // the figure the limbs were found under
  std::string state_ = "idle";
  float phase_ = 0.f;
};

}  // namespace render
