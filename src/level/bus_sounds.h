#pragma once
// The sounds of the bus being driven: the level's engine voice ("GPSound") follows its speed and
// throttle, a roar while the nitro boosts, a squeal while it slides in a drift, a thump when it
// hits something hard, a whistle when it drops into a fall volume, and the horn. The loops play
// on sources of a child object "BusSounds" made at start, so the bus's own sources stay its own.
// Once the level has stopped the engine voice (the run is over) the bus falls silent with it.
#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace audio {
class AudioSource;
}
namespace vehicle {
class VehicleController;
}

namespace game {

class BusSounds : public engine::Behaviour {
 public:
  static constexpr float kHornAtLeast = 0.3f;  // seconds a tap sounds, so that it is heard
  static constexpr float kHitGap = 0.2f;       // seconds: one crash is one thump
  static constexpr float kFallGap = 1.f;       // each of the bus's colliders reports the volume

  // Scene fields: the voice of each bus
  float idlePitch = 0.7f;      // engine pitch standing still
  float topPitch = 1.8f;       // at the bus's top speed
  float throttlePitch = 0.2f;  // added at full throttle: the engine revs before the bus moves
  float idleVolume = 0.45f;    // share of the engine voice's own volume at idle
  float onFootVolume = 0.2f;   // share while no one is at the wheel (the engine idles parked)
  float hitSpeed = 4.f;        // closing speed, units/s, below which a touch makes no sound
  float skidSlip = 0.7f;       // sideways units/s of the rear axle, drifting, before a squeal

  void HornDown();  // sounds until HornUp, at least kHornAtLeast
  void HornUp();

  float enginePitch() const { return pitch_; }
  float engineLevel() const { return level_; }  // share of the voice's own volume, 0..1
  bool driven() const;                          // someone is at the wheel

  void onStart() override;
  void onFrame() override;
  void onDisabled() override;
  void onContactBegin(const physics::Contact& contact) override;
  void onTriggerEnter(physics::Collider& other) override;
  static void describe();

 private:
  void followEngine(vehicle::VehicleController& v, float dt);
  void followNitro();
  void followSkid(vehicle::VehicleController& v);
  audio::AudioSource& ownSource(const char* clip);
  bool levelOver() const;  // the engine voice played and the level has stopped it
  void silence();

  engine::Ref<audio::AudioSource> engine_;  // the level's "GPSound"
  engine::Ref<audio::AudioSource> horn_, skid_, nitro_, oneShots_;
  float engineBaseVolume_ = 1.f;
  float pitch_ = 0.f, level_ = 0.f;
  bool hornHeld_ = false;
  double hornUntil_ = 0.0;
  double lastHit_ = -1.0;
  double lastFall_ = -1.0;
  bool boosting_ = false;
  bool engineStarted_ = false;
};

}  // namespace game
