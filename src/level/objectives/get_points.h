#pragma once
// The player bus's pickup handler: coins, stars, diamonds, gifts, fuel cans and "Endpoint"
// objects, each recognised by its tag; the fuel gauge with its one out-of-fuel step; and the two
// effects the level end plays. Gifts and fuel cans move the respawn pose to themselves.
#include <string>

#include "game_state/shared_values.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/render/particle_system.h"
#include "platform/ui/widgets.h"

namespace game {

class GetPoints : public engine::Behaviour, public GetPointsShared {
 public:
  static constexpr float kDrainPerSecond = 0.01f;  // a full gauge lasts 100 s
  static constexpr float kGiftEffectSeconds = 2.2f;
  static constexpr float kCoinEffectSeconds = 1.f;
  static constexpr float kOutOfFuelDelay = 1.f;

  engine::Ref<render::ParticleSystem> goodparticle;
  engine::Ref<render::ParticleSystem> perfectparticle;
  engine::Ref<render::ParticleSystem> coinparticle;
  engine::Ref<render::ParticleSystem> congrates;
  engine::Ref<render::ParticleSystem> bluediamond;
  engine::Ref<render::ParticleSystem> greendiamond;
  engine::Ref<render::ParticleSystem> yellowstars;
  engine::Ref<render::ParticleSystem> loseparticle;
  engine::Ref<ui::Image> fuelimage;  // its fill amount is the fuel level
  bool isFuelEmpty = false;
  bool checkfuel = false;  // the gauge drains only while set
  std::string coinsound = "coin";
  std::string textPopUpsound = "pop";
  std::string diamondHitsound = "diamond";

  void Failed();         // the out-of-fuel step, once
  void OutOfFuelshow();  // the controller's out-of-fuel dialog
  static void Play(const engine::Ref<render::ParticleSystem>& effect);  // shown, from the start

  void onCreated() override;
  void onStart() override;
  void onFrame() override;
  void onTriggerEnter(physics::Collider& other) override;
  void onDestroyed() override;
  static void describe();

 private:
  void playCoinSound();
  void playtextPopUpSound();
  void playdiamondHitSound();
  void PlayOneShot(const std::string& clip);
  void SetRespawnPose(const engine::SceneObject& pickup);
  void RideOnPlayerVehicle();
  engine::Routine off();
  engine::Routine offcoin();
  bool riding_ = false;
};

}  // namespace game
