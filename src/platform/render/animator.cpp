/*
 * Picks a state from named bools each frame and poses a figure's limbs with sine-driven offsets
 * from their rest pose. onFrame makes sure the limbs are found, chooses the state, advances the
 * phase and hands it to pose. The rest pose is recorded when a figure is first seen and must be
 * taken before posing, since each later pose is built on it. Bad settings are logged on enabling
 * and then passed over when choosing.
 */
#include "platform/render/animator.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "platform/engine/time.h"
#include "platform/engine/type_registry.h"

namespace render {

namespace {

constexpr std::string_view kStates[] = {"walk", "dance", "sit", "idle"};
// Same order as the Part enum, because findLimbs uses one index for both; the last name fills the
// Root slot.
constexpr const char* kLimbNames[] = {"Body", "Head", "ArmL", "ArmR", "LegL", "LegR", "Harry"};
const glm::vec3 kX{1.f, 0.f, 0.f}, kY{0.f, 1.f, 0.f}, kZ{0.f, 0.f, 1.f};

// Looks at all direct children before going deeper, so a near match beats one nested under an
// earlier sibling. The root itself is never matched.
engine::SceneObject* findBelow(const engine::SceneObject& root, std::string_view name) {
  for (std::size_t i = 0; i < root.childCount(); ++i) {
    engine::SceneObject* c = root.child(i);
    if (c->name() == name) return c;
  }
  for (std::size_t i = 0; i < root.childCount(); ++i)
    if (engine::SceneObject* found = findBelow(*root.child(i), name)) return found;
  return nullptr;
}

// "param:state" -> its two halves; false when there is no colon.
bool split(std::string_view entry, std::string_view* param, std::string_view* state) {
  // The last colon divides, so "a:b:walk" gives "a:b" and "walk". Both halves are views into the
  // entry and live no longer than it does.
  const auto colon = entry.rfind(':');
  if (colon == std::string_view::npos) return false;
  *param = entry.substr(0, colon);
  *state = entry.substr(colon + 1);
  return true;
}

glm::quat turn(float degrees, const glm::vec3& axis) {
  return glm::angleAxis(glm::radians(degrees), axis);
}

}  // namespace

bool Animator::knownState(std::string_view s) {
  for (std::string_view k : kStates)
    if (k == s) return true;
  return false;
}

void Animator::SetBool(std::string_view name, bool value) {
  // The map has no lookup by string_view, hence the temporary string.
  auto it = bools_.find(std::string(name));
  if (it == bools_.end())
    bools_.emplace(std::string(name), value);
  else
    it->second = value;
}

bool Animator::GetBool(std::string_view name) const {
  auto it = bools_.find(std::string(name));
  return it != bools_.end() && it->second;
}

const std::string& Animator::state() const {
  return state_;
}

std::string Animator::choose() const {
  // These views point into boolStates, so the chosen state is returned as a copy.
  std::string_view param, state;
  for (const std::string& entry : boolStates)
    if (split(entry, &param, &state) && knownState(state) && GetBool(param))
      return std::string(state);
  // A bool named "idle" has no effect here; idle is reached through boolStates or the default.
  for (const char* s : {"dance", "sit", "walk"})
    if (GetBool(s)) return s;
  return knownState(defaultState) ? defaultState : std::string("idle");
}

void Animator::findLimbs() {
  engine::SceneObject* root = figure ? figure.get() : &object();
  // Limbs added under the same figure later are not picked up; only a change of root searches
  // again.
  if (rigged_.get() == root) return;  // rest poses are taken once, before any posing
  rigged_ = root;
  for (int p = 0; p < PartCount; ++p) {
    limbs_[p] = Limb{};
    if (engine::SceneObject* o = findBelow(*root, kLimbNames[p])) {
      limbs_[p].object = o;
      limbs_[p].restPosition = o->transform().localPosition;
      limbs_[p].restRotation = o->transform().localRotation;
    }
  }
}

void Animator::onEnabled() {
  if (!knownState(defaultState))
    engine::log("Animator on " + object().path() + ": unknown state \"" + defaultState +
                "\"; showing idle");
  std::string_view param, state;
  for (const std::string& entry : boolStates)
    if (!split(entry, &param, &state) || !knownState(state))
      engine::log("Animator on " + object().path() + ": boolStates entry \"" + entry +
                  "\" is not param:walk|dance|sit|idle; ignored");
  findLimbs();
}

void Animator::onFrame() {
  findLimbs();
  std::string next = choose();
  if (next != state_) {
    state_ = std::move(next);
    // A new state starts at the beginning of its cycle; setting a bool that leaves the choice
    // unchanged does not restart it.
    phase_ = 0.f;
  }
  // An infinite or NaN speed would spoil the phase until the next state change. Zero freezes the
  // pose and a negative speed plays backwards.
  const float rate = std::isfinite(speed) ? speed : 1.f;
  phase_ += engine::Time::delta() * rate;
  pose(phase_);
}

// Offsets from the rest pose for each state; a limb the figure lacks is skipped.
void Animator::pose(float t) {
  const float tau = glm::two_pi<float>();
  glm::quat rot[PartCount];
  glm::vec3 shift[PartCount];
  // Set by hand because glm may leave default-constructed values uninitialised; limbs a state does
  // not mention thus return to rest.
  for (int p = 0; p < PartCount; ++p) rot[p] = glm::quat(1.f, 0.f, 0.f, 0.f), shift[p] = {};
  if (state_ == "walk") {
    const float s = std::sin(tau * 1.6f * t);
    rot[LegL] = turn(32.f * s, kX);
    rot[LegR] = turn(-32.f * s, kX);
    rot[ArmL] = turn(-26.f * s, kX);
    rot[ArmR] = turn(26.f * s, kX);
    // The lift peaks when the sine is zero, as the legs pass each other, giving two bobs per
    // cycle.
    shift[Root] = kY * (0.04f * std::abs(std::cos(tau * 1.6f * t)));
  } else if (state_ == "dance") {
    const float s = std::sin(tau * 1.1f * t), quick = std::sin(tau * 2.2f * t);
    rot[ArmL] = turn(-150.f - 20.f * quick, kZ);
    rot[ArmR] = turn(150.f + 20.f * quick, kZ);
    // Each leg takes one half of the swing: at s = 1 the left is turned 18 degrees and the right
    // 0, at s = -1 the reverse.
    rot[LegL] = turn(18.f * std::max(s, 0.f), kZ * -1.f);
    rot[LegR] = turn(18.f * std::max(-s, 0.f), kZ);
    rot[Body] = turn(10.f * s, kZ);
    rot[Head] = turn(15.f * quick, kZ);
    rot[Root] = turn(30.f * s, kY);
    shift[Root] = kY * (0.1f * std::abs(quick));
  } else if (state_ == "sit") {
    rot[LegL] = rot[LegR] = turn(-90.f, kX);
    rot[ArmL] = rot[ArmR] = turn(-45.f, kX);
    rot[Head] = turn(4.f * std::sin(tau * 0.3f * t), kY);
    shift[Root] = kY * -0.45f;
  } else {
    const float s = std::sin(tau * 0.4f * t);
    rot[ArmL] = turn(-4.f - 2.f * s, kZ);
    rot[ArmR] = turn(4.f + 2.f * s, kZ);
    rot[Head] = turn(3.f * s, kX);
    shift[Root] = kY * (0.01f * s);
  }
  for (int p = 0; p < PartCount; ++p)
    if (engine::SceneObject* o = limbs_[p].object.get()) {
      // Always computed from the rest pose, not from the last frame, so errors do not build up.
      // The offset turns the limb within its rest orientation.
      o->transform().localRotation = limbs_[p].restRotation * rot[p];
      o->transform().localPosition = limbs_[p].restPosition + shift[p];
    }
}

void Animator::describe() {
  engine::describeType<Animator>("Animator")
      .field("defaultState", &Animator::defaultState)
      .field("boolStates", &Animator::boolStates)
      .field("speed", &Animator::speed)
      .field("figure", &Animator::figure)
      .op("SetTrue", &Animator::SetTrue)
      .op("SetFalse", &Animator::SetFalse);
}

}  // namespace render
