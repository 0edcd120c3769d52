#include "level/objective_dialog_script.h"

#include "ads/ads_plugin_script.h"
#include "game_state/scene_lookups.h"
#include "level/gameplay_script.h"
#include "level/level_progress.h"
#include "level/peer_steps.h"
#include "platform/engine/engine.h"
#include "platform/engine/time.h"
#include "platform/engine/type_registry.h"

namespace game {

void ObjectiveDialogScript::ShowObjectiveDialog() {
  SetShown(ObjectiveDialog, true);
}

void ObjectiveDialogScript::HideObjectiveDialog() {
  SetShown(ObjectiveDialog, false);
}

void ObjectiveDialogScript::onStart() {
  // Nothing may count (the trial clock, the fuel, the traffic) before the player has read it.
  if (ObjectiveDialog && ObjectiveDialog->shownInScene()) engine::Time::setTimeScale(0.f);
}

void ObjectiveDialogScript::OkButtonClicked() {
  if (okDone_) return;  // a second press in the frame the dialog closes
  okDone_ = true;
  if (GameplayScript::isGameComplete) {
    // The run ended before it began (a level with no time): the result dialog stays in charge,
    // frozen; starting the drive now would run the level behind it.
    HideObjectiveDialog();
    return;
  }
  AdsShowInterstitial();
  engine::Time::setTimeScale(1.f);
  peers::SetFuelDraining(true);
  PlayClickSound();
  GameplayScript* gameplay = GameplayScript::instance;
  if (gameplay)
    if (engine::SceneObject* panel = gameplay->livesPanel()) panel->setShown(true);
  if (auto* g = engine::findObjectOfType<GameplayScript>()) g->ShowGameButtons();
  // What only the first look at the HUD needs: the hints that name the controls, spare gauges.
  for (const char* name : {"nitrobutton", "DriftButtonoff", "timebar", "Meter"})
    if (engine::SceneObject* o = engine::find(name)) o->setShown(false);
  GameplayScript::isGameStarted = true;
  LevelProgress::BeginRun();
  HideObjectiveDialog();
}

void ObjectiveDialogScript::describe() {
  engine::describeType<ObjectiveDialogScript>("ObjectiveDialogScript")
      .field("ObjectiveDialog", &ObjectiveDialogScript::ObjectiveDialog)
      .op("ShowObjectiveDialog", &ObjectiveDialogScript::ShowObjectiveDialog)
      .op("HideObjectiveDialog", &ObjectiveDialogScript::HideObjectiveDialog)
      .op("OkButtonClicked", &ObjectiveDialogScript::OkButtonClicked);
}

}  // namespace game
