/*
 * Handles what the bus touches and runs its fuel gauge. The object first attaches itself to the
 * driven bus, trying again on each frame until there is one. Pickups then arrive through
 * onTriggerEnter, where the tag picks the sound, effect and any further step. Separately, onFrame
 * drains the gauge and calls Failed when it is empty, which marks the run as lost and schedules
 * the dialog.
 */
#include "level/objectives/get_points.h"

#include "game_state/tags.h"
#include "level/gameplay_script.h"
#include "level/level_progress.h"
#include "level/objectives/stunt_final_position.h"
#include "platform/audio/audio.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/engine/type_registry.h"
#include "platform/physics/collider.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_manager.h"

namespace game {

void GetPoints::onCreated() {
  instance = this;
}

void GetPoints::onDestroyed() {
  // If another handler has registered itself in the meantime, destroying this one must not clear
  // the other's pointer.
  if (instance == this) instance = nullptr;
}

void GetPoints::onStart() {
  isFuelEmpty = false;
  RideOnPlayerVehicle();
}

// A level may place the handler on a sensor beside the buses rather than on a bus: it then
// joins whichever bus is driven, so its colliders become part of that bus.
void GetPoints::RideOnPlayerVehicle() {
  if (riding_) return;
  // A handler already placed on or under a bus needs no move, and its local pose is kept.
  if (object().getComponentInParent<vehicle::VehicleController>()) {
    riding_ = true;
    return;
  }
  vehicle::VehicleManager* manager = vehicle::VehicleManager::current();
  vehicle::VehicleController* bus = manager ? manager->playerVehicle() : nullptr;
  // With no manager or no driven bus yet, riding_ stays false and the next onFrame tries again.
  if (!bus) return;
  object().setParent(&bus->object());
  object().transform().localPosition = glm::vec3(0.f);
  // glm's quaternion constructor takes w first, so this is the identity: the object takes the
  // bus's orientation.
  object().transform().localRotation = glm::quat(1.f, 0.f, 0.f, 0.f);
  // This has to follow setParent, since the colliders are to be taken up under their new parent.
  // Disabled ones are switched on, so each collider found here ends up enabled.
  for (physics::Collider* c : object().getComponents<physics::Collider>()) {
    if (c->enabled())
      c->refresh();
    else
      c->setEnabled(true);
  }
  riding_ = true;
}

void GetPoints::onFrame() {
  // Returns at once after the first success, so the call costs little on later frames.
  RideOnPlayerVehicle();
  // The finish has been reached: the run is won and the gauge no longer counts.
  if (!checkfuel || isFuelEmpty || StuntFinalPositionShared::isOver) return;
  ui::Image* gauge = fuelimage.get();
  if (!gauge) return;
  if (gauge->fillAmount() != 0.f) {
    // At 0.01 per second a frame of 0.02 s takes 0.0002. The return means that emptiness is acted
    // on by a later frame that starts at zero.
    gauge->setFillAmount(gauge->fillAmount() - kDrainPerSecond * engine::Time::delta());
    return;
  }
  Failed();
}

void GetPoints::Failed() {
  if (isFuelEmpty) return;  // one dialog per run, however it is reached
  engine::log("Out Of Fuel");
  // The dialog waits 1 s, while the game buttons go immediately.
  invoke("OutOfFuelshow", kOutOfFuelDelay);
  if (auto* g = engine::findObjectOfType<GameplayScript>()) g->HideGameButtons();
  if (auto* finish = engine::findObjectOfType<StuntFinalPosition>()) finish->setEnabled(false);
  // From here on onFrame stops draining and a repeated Failed returns early. A fuel can taken
  // later refills the gauge but does not clear this flag.
  isFuelEmpty = true;
}

void GetPoints::OutOfFuelshow() {
  if (auto* g = engine::findObjectOfType<GameplayScript>()) g->ShowOutOfFuel();
}

void GetPoints::Play(const engine::Ref<render::ParticleSystem>& effect) {
  render::ParticleSystem* p = effect.get();
  if (!p) return;
  // The object may have been hidden by off or offcoin after an earlier pickup, so it is shown
  // before the restart.
  p->object().setShown(true);
  p->restart();
}

void GetPoints::onTriggerEnter(physics::Collider& other) {
  engine::SceneObject& pickup = other.object();
  if (pickup.destroyPending()) return;  // taken already in this step
  const std::string& tag = pickup.tag();
  if (tag != tags::Untagged && engine::traceEnabled())
    engine::trace("pickup: " + pickup.name() + " (" + tag + ")");
  // Destruction leaves the pickup pending, which is what the check at the top looks for when a
  // second collider meets it in the same step.
  auto take = [&pickup] { engine::Engine::current().destroy(pickup); };
  if (tag == tags::coin) {
    LevelProgress::CountCoin();
    playCoinSound();
    Play(coinparticle);
    take();
    startRoutine(offcoin());
  }
  if (tag == tags::star) {
    playdiamondHitSound();
    Play(yellowstars);
    take();
  }
  if (tag == tags::bluediamond) {
    playdiamondHitSound();
    Play(bluediamond);
    take();
  }
  if (tag == tags::greendiamond) {
    playdiamondHitSound();
    Play(greendiamond);
    take();
  }
  if (tag == tags::gift) {
    playtextPopUpSound();
    Play(goodparticle);
    // The pose is copied from the pickup before it is given up for destruction.
    SetRespawnPose(pickup);
    take();
    startRoutine(off());
  }
  if (tag == tags::fuel) {
    playtextPopUpSound();
    Play(perfectparticle);
    SetRespawnPose(pickup);
    if (ui::Image* gauge = fuelimage.get()) gauge->setFillAmount(gauge->fillAmount() + 1.f);
    take();
  }
  // Unlike the pickups, an end point is not destroyed, so entering it again plays the effect
  // again.
  if (tag == tags::Endpoint) {
    engine::log("complete");
    Play(congrates);
  }
}

void GetPoints::SetRespawnPose(const engine::SceneObject& pickup) {
  GameplayScript* g = GameplayScript::instance;
  // Without a gameplay controller the pickup still counts; only the respawn pose is left
  // unchanged.
  if (!g) return;
  g->lastCheckPointPosition = pickup.transform().position();
  g->lastCheckPointRotaion = pickup.transform().rotation();
}

void GetPoints::PlayOneShot(const std::string& clip) {
  // The source is looked up on this object for each sound, and without one the pickup is silent.
  if (auto* source = object().getComponent<audio::AudioSource>()) source->PlayOneShot(clip);
}

void GetPoints::playCoinSound() {
  PlayOneShot(coinsound);
}
void GetPoints::playtextPopUpSound() {
  PlayOneShot(textPopUpsound);
}
void GetPoints::playdiamondHitSound() {
  PlayOneShot(diamondHitsound);
}

engine::Routine GetPoints::off() {
  co_await engine::waitSeconds(kGiftEffectSeconds);
  // The reference is resolved after the wait, so an effect that is empty by then is skipped.
  if (render::ParticleSystem* p = goodparticle.get()) p->object().setShown(false);
}

// A coin's sparkle goes after a second, so a row of coins does not leave it lit all the way.
engine::Routine GetPoints::offcoin() {
  co_await engine::waitSeconds(kCoinEffectSeconds);
  if (render::ParticleSystem* p = coinparticle.get()) p->object().setShown(false);
}

void GetPoints::describe() {
  engine::describeType<GetPoints>("GetPoints")
      .field("goodparticle", &GetPoints::goodparticle)
      .field("perfectparticle", &GetPoints::perfectparticle)
      .field("coinparticle", &GetPoints::coinparticle)
      .field("congrates", &GetPoints::congrates)
      .field("bluediamond", &GetPoints::bluediamond)
      .field("greendiamond", &GetPoints::greendiamond)
      .field("yellowstars", &GetPoints::yellowstars)
      .field("loseparticle", &GetPoints::loseparticle)
      .field("fuelimage", &GetPoints::fuelimage)
      .field("checkfuel", &GetPoints::checkfuel)
      .field("coinsound", &GetPoints::coinsound)
      .field("textPopUpsound", &GetPoints::textPopUpsound)
      .field("diamondHitsound", &GetPoints::diamondHitsound)
      .op("Failed", &GetPoints::Failed)
      .op("OutOfFuelshow", &GetPoints::OutOfFuelshow);
}

}  // namespace game
