/*
 * Turns the player bus's motion and collisions into sound. onStart binds the level's engine voice
 * and makes the bus's own sources; onFrame then updates engine, nitro and skid in turn, while horn
 * calls and physics callbacks act on the same sources. A bus that is not the player's drops out
 * early from onFrame and both callbacks. Once engineStarted_ is set, a stopped engine voice means
 * the run is over, which silences the loops and refuses horn and hits.
 */
#include "level/bus_sounds.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include "platform/engine/transform.h"

#include "level/objectives/stunt_fail_script.h"
#include "level/vehicle_nitro.h"
#include "platform/audio/audio.h"
#include "platform/engine/engine.h"
#include "platform/engine/object.h"
#include "platform/engine/time.h"
#include "platform/engine/type_registry.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_manager.h"
#include "platform/vehicle/walking_character.h"

namespace game {
namespace {

constexpr float kFollowPerSecond = 6.f;  // how fast pitch and level close on their targets
constexpr float kBoostedTop = 1.3f;      // speed share that still raises the pitch under boost

// Closes part of the gap per call: 0.3 of it at dt 0.05. The cap of 1 makes a long frame land on
// the target instead of passing it.
float approach(float current, float target, float dt) {
  return current + (target - current) * std::min(1.f, kFollowPerSecond * dt);
}

vehicle::VehicleController* controllerOf(const engine::SceneObject& o) {
  return o.getComponent<vehicle::VehicleController>();
}

// Parked buses beside the chosen one stay silent.
bool isPlayerBus(const vehicle::VehicleController& v) {
  // A player vehicle named by the manager decides; without one, the bus that accepts input counts.
  if (vehicle::VehicleManager* manager = vehicle::VehicleManager::current())
    if (vehicle::VehicleController* player = manager->playerVehicle()) return player == &v;
  return v.inputEnabled();
}

// Called every frame, so Play and Stop go out only on a change of state.
void setPlaying(audio::AudioSource* s, bool on, float volume) {
  if (!s) return;
  s->volume = volume;
  if (on && !s->isPlaying()) s->Play();
  if (!on && s->isPlaying()) s->Stop();
}

}  // namespace

audio::AudioSource& BusSounds::ownSource(const char* clip) {
  // The first call creates the child; later calls find it and add one more source to it.
  engine::SceneObject* holder = object().findChild("BusSounds");
  if (!holder) holder = &engine::Engine::current().createObject("BusSounds", &object());
  auto& s = holder->addComponent<audio::AudioSource>();
  s.clip = clip;
  s.loop = true;
  return s;
}

void BusSounds::onStart() {
  if (engine::SceneObject* o = engine::find("GPSound"))
    if (auto* s = o->getComponent<audio::AudioSource>()) {
      engine_ = s;
      // Taken before followEngine scales the volume; scaling the live value instead would compound
      // every frame.
      engineBaseVolume_ = s->volume;
    }
  horn_ = &ownSource("horn");
  skid_ = &ownSource("skid");
  nitro_ = &ownSource("nitro_loop");
  audio::AudioSource& shots = ownSource("");
  shots.loop = false;
  oneShots_ = &shots;
  pitch_ = idlePitch;
  level_ = 0.f;  // the engine comes in as the menu music goes out
}

bool BusSounds::driven() const {
  const vehicle::VehicleController* v = controllerOf(object());
  return v && isPlayerBus(*v) && !engine::findObjectOfType<vehicle::WalkingCharacter>();
}

void BusSounds::followEngine(vehicle::VehicleController& v, float dt) {
  const bool atWheel = driven();
  const float speed = std::min(std::abs(v.forwardSpeed()) / std::max(1.f, v.topSpeed), kBoostedTop);
  const float throttle = atWheel ? std::min(1.f, std::abs(v.appliedThrottle())) : 0.f;
  // With the default fields, half of top speed at full throttle gives 0.7 + 1.1 x 0.5 + 0.2 =
  // 1.45.
  const float pitch = idlePitch + (topPitch - idlePitch) * speed + throttlePitch * throttle;
  const float level =
      atWheel ? std::min(1.f, idleVolume + (1.f - idleVolume) * std::max(speed, throttle))
              : onFootVolume;
  pitch_ = approach(pitch_, pitch, dt);
  level_ = approach(level_, level, dt);
  if (audio::AudioSource* s = engine_.get()) {
    s->pitch = pitch_;
    s->volume = engineBaseVolume_ * level_;
  }
}

void BusSounds::followNitro() {
  const auto* n = object().getComponent<VehicleNitro>();
  const bool on = n && n->NitroClicked && driven();
  // boosting_ still holds the previous frame's state here, so the one-shot plays only as the boost
  // begins.
  if (on && !boosting_ && oneShots_.get()) oneShots_.get()->PlayOneShot("nitro");
  boosting_ = on;
  setPlaying(nitro_.get(), on, 0.8f);
}

// The rear axle is what slides in a drift: its sideways speed, not the body's, says so.
void BusSounds::followSkid(vehicle::VehicleController& v) {
  float slip = 0.f;
  if (auto* body = object().getComponent<physics::RigidBody>()) {
    const engine::Transform& t = object().transform();
    // The rear point also moves as the body turns, so the angular part is added below; the dot
    // product with right() keeps only the sideways share.
    const glm::vec3 rear = -t.forward() * v.wheelHalfTrack.z;
    slip =
        std::abs(glm::dot(body->velocity() + glm::cross(body->angularVelocity(), rear), t.right()));
  }
  const bool grounded = v.wheelGrounded(2) || v.wheelGrounded(3);
  const bool sliding = driven() && !v.tractionControl() && grounded && slip > skidSlip;
  // Half volume at the threshold, full 1.5 units/s above it: with skidSlip 0.7, a slip of 2.2
  // gives 0.5 + 1.5 / 3 = 1.
  setPlaying(skid_.get(), sliding, sliding ? std::min(1.f, 0.5f + (slip - skidSlip) / 3.f) : 0.f);
}

bool BusSounds::levelOver() const {
  // Without the latch, a voice that has yet to start would read as a finished run. With no GPSound
  // the latch stays unset.
  return engineStarted_ && !(engine_.get() && engine_.get()->isPlaying());
}

void BusSounds::onFrame() {
  vehicle::VehicleController* v = controllerOf(object());
  if (!v || !isPlayerBus(*v)) return;
  if (audio::AudioSource* e = engine_.get(); e && e->isPlaying()) engineStarted_ = true;
  if (levelOver()) {
    silence();
    return;
  }
  followEngine(*v, engine::Time::delta());
  followNitro();
  followSkid(*v);
  // HornUp only clears the flag; the horn stops here. Pressed at 10.0 and released at 10.1, it
  // sounds until the first frame at or after 10.3.
  if (!hornHeld_ && horn_.get() && horn_.get()->isPlaying() &&
      engine::Time::unscaledTime() >= hornUntil_)
    horn_.get()->Stop();
}

void BusSounds::silence() {
  hornHeld_ = false;
  boosting_ = false;
  for (auto* ref : {&horn_, &skid_, &nitro_})
    if (audio::AudioSource* s = ref->get(); s && s->isPlaying()) s->Stop();
}

void BusSounds::onDisabled() {
  silence();
}

void BusSounds::HornDown() {
  audio::AudioSource* s = horn_.get();
  // A frozen level (paused, or over) is silent; its horn with it.
  if (!s || !activeAndEnabled() || engine::Time::timeScale() == 0.f || levelOver()) return;
  hornHeld_ = true;
  hornUntil_ = engine::Time::unscaledTime() + kHornAtLeast;
  if (!s->isPlaying()) s->Play();
}

void BusSounds::HornUp() {
  hornHeld_ = false;
}

void BusSounds::onContactBegin(const physics::Contact& contact) {
  const vehicle::VehicleController* v = controllerOf(object());
  if (!v || !isPlayerBus(*v) || levelOver() || contact.relativeSpeed < hitSpeed) return;
  const double now = engine::Time::time();
  // A negative lastHit_ means no hit yet, so the first one passes even at time 0.
  if (lastHit_ >= 0.0 && now - lastHit_ < kHitGap) return;
  lastHit_ = now;
  // With hitSpeed 4, a closing speed of 4 plays at 0.35 + 4 / 16 = 0.6, and 10.4 reaches full
  // volume.
  if (audio::AudioSource* s = oneShots_.get())
    s->PlayOneShot("hit", std::min(1.f, 0.35f + contact.relativeSpeed / (4.f * hitSpeed)));
}

void BusSounds::onTriggerEnter(physics::Collider& other) {
  const vehicle::VehicleController* v = controllerOf(object());
  if (!v || !isPlayerBus(*v) || !other.object().getComponent<StuntFailScript>()) return;
  const double now = engine::Time::time();
  // Timed apart from lastHit_, so a crash just before the drop does not swallow the whistle.
  if (lastFall_ >= 0.0 && now - lastFall_ < kFallGap) return;
  lastFall_ = now;
  if (audio::AudioSource* s = oneShots_.get()) s->PlayOneShot("fall");
}

void BusSounds::describe() {
  engine::describeType<BusSounds>("BusSounds")
      .field("idlePitch", &BusSounds::idlePitch)
      .field("topPitch", &BusSounds::topPitch)
      .field("throttlePitch", &BusSounds::throttlePitch)
      .field("idleVolume", &BusSounds::idleVolume)
      .field("onFootVolume", &BusSounds::onFootVolume)
      .field("hitSpeed", &BusSounds::hitSpeed)
      .field("skidSlip", &BusSounds::skidSlip)
      .op("HornDown", &BusSounds::HornDown)
      .op("HornUp", &BusSounds::HornUp);
}

}  // namespace game
