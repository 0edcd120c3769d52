/*
 * Handles a bus dropping into the fall volume. onTriggerEnter keeps the body in rb and then picks
 * a respawn, the revive offer or the game-over sequence from the lives left and isRevived. The
 * revive arrives later through a listener on the rewarded-ad event, attached while the behaviour
 * is enabled. The game over runs through Gameovershow and then show, which also switches the
 * finish off so that a lost run cannot be won.
 */
#include "level/objectives/stunt_fail_script.h"

#include "ads/ads_plugin_script.h"
#include "game_state/tags.h"
#include "level/gameplay_script.h"
#include "level/level_progress.h"
#include "level/objectives/get_points.h"
#include "level/objectives/stunt_final_position.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/engine/type_registry.h"
#include "platform/physics/collider.h"
#include "platform/vehicle/follow_camera.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_manager.h"

namespace game {
namespace {

engine::SceneObject* ReviveDialog() {
  GameplayScript* g = GameplayScript::instance;
  return g ? g->reviveDialog.get() : nullptr;
}

void HideLivesPanel() {
  if (GameplayScript* g = GameplayScript::instance)
    if (engine::SceneObject* panel = g->livesPanel()) panel->setShown(false);
}

// Prefers the manager's player vehicle; without a manager or a chosen vehicle, it takes whichever
// controller the scene search finds.
vehicle::VehicleController* PlayerVehicle() {
  if (vehicle::VehicleManager* m = vehicle::VehicleManager::current())
    if (vehicle::VehicleController* v = m->playerVehicle()) return v;
  return engine::findObjectOfType<vehicle::VehicleController>();
}

}  // namespace

void StuntFailScript::onStart() {
  isgamefail = false;
  isRevived = false;
}

void StuntFailScript::onEnabled() {
  Attach();
}
// A volume that is switched off must not answer a reward, so the listener goes with it.
void StuntFailScript::onDisabled() {
  Detach();
}
void StuntFailScript::onDestroyed() {
  Detach();
}

// Detaches first, so enabling twice leaves one listener and one revive per reward.
void StuntFailScript::Attach() {
  Detach();
  AdsPluginScript* ads = AdsPluginScript::Instance();
  if (!ads) return;
  ads_ = ads;
  // The listener holds a handle, not a raw pointer, so an event arriving after this object is gone
  // finds null and does nothing.
  engine::Ref<StuntFailScript> self(this);
  listener_ = ads->onRewardedAdComplete.addListener([self] {
    if (StuntFailScript* s = self.get()) s->DoRevive();
  });
}

// Clears both members, so the second call on destruction after a disable finds nothing to remove.
void StuntFailScript::Detach() {
  if (AdsPluginScript* ads = ads_.get(); ads && listener_)
    ads->onRewardedAdComplete.removeListener(listener_);
  ads_ = nullptr;
  listener_ = 0;
}

void StuntFailScript::onTriggerEnter(physics::Collider& other) {
  // Switched off (the run was won or lost): the volume no longer catches anything.
  if (!enabled() || isgamefail || !other.object().compareTag(tags::sitcar)) return;
  // Kept as a member because a revive or the game over releases this body long after the trigger
  // call has ended.
  rb = other.object().getComponentInParent<physics::RigidBody>();
  LevelProgress::CountFall();
  engine::trace("fall: " + std::to_string(GameplayScript::totalLifes) + " lives left" +
                (isRevived ? ", revive used" : ""));
  // Read before the decrement. With totalLifes at 1 the bus respawns and the count drops to 0; the
  // next fall freezes it and offers the revive; a fall after that revive goes to Gameovershow.
  const bool lives = GameplayScript::totalLifes >= 1;
  if (lives && !isRevived) {
    // Held still while Respawn moves it; Respawn's last step lets it go again.
    if (physics::RigidBody* body = rb.get()) body->setKinematic(true);
    --GameplayScript::totalLifes;
    Respawn();
  } else if (!lives && !isRevived) {
    if (physics::RigidBody* body = rb.get()) body->setKinematic(true);
    if (engine::SceneObject* dialog = ReviveDialog()) dialog->setShown(true);
  } else if (!lives && isRevived) {
    Gameovershow();
  }
}

// Without a vehicle or a controller the pose stays as it is, but the body is still released, so
// the bus is never left frozen by this path.
void StuntFailScript::Respawn() {
  engine::log("Respawning");
  GameplayScript* g = GameplayScript::instance;
  if (vehicle::VehicleController* v = PlayerVehicle(); v && g) {
    v->object().transform().setPosition(g->lastCheckPointPosition);
    v->object().transform().setRotation(g->lastCheckPointRotaion);
  }
  if (physics::RigidBody* body = rb.get()) body->setKinematic(false);
}

void StuntFailScript::DoRevive() {
  // A reward is a revive only while the offer is on screen, and only once a run.
  engine::SceneObject* dialog = ReviveDialog();
  if (isRevived || isgamefail || !dialog || !dialog->shownSelf()) return;
  isRevived = true;
  dialog->setShown(false);
  Respawn();
}

// Also called from peers::RunFallGameOver, so there may have been no fall and rb can be empty.
void StuntFailScript::Gameovershow() {
  HideLivesPanel();
  if (isgamefail || isInvoking("show")) return;  // the sequence is on its way already
  // A frozen level never reaches a delay on the game clock: the answer is given at once.
  if (engine::Time::timeScale() <= 0.f) {
    show();
    return;
  }
  invoke("show", kGameOverDelay);
}

void StuntFailScript::show() {
  if (engine::SceneObject* dialog = ReviveDialog()) dialog->setShown(false);
  isgamefail = true;
  // Physics takes the bus back while the camera, losing its target below, stops following it.
  if (physics::RigidBody* body = rb.get()) body->setKinematic(false);
  if (vehicle::FollowCamera* cam = vehicle::FollowCamera::main()) cam->target = nullptr;
  if (GetPoints* points = GetPoints::instance) GetPoints::Play(points->loseparticle);
  auto* g = engine::findObjectOfType<GameplayScript>();
  if (g) g->HideGameButtons();
  // The finish tests enabled() in its trigger, so a bus rolling on into it no longer completes the
  // level.
  if (auto* finish = engine::findObjectOfType<StuntFinalPosition>()) finish->setEnabled(false);
  if (g) g->ShowGameOver();
  if (ui::Image* image = failedimage.get()) image->setEnabled(false);
}

void StuntFailScript::describe() {
  engine::describeType<StuntFailScript>("StuntFailScript")
      .field("failedimage", &StuntFailScript::failedimage)
      .op("Respawn", &StuntFailScript::Respawn)
      .op("Gameovershow", &StuntFailScript::Gameovershow)
      .op("show", &StuntFailScript::show);
}

}  // namespace game
