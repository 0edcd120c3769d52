/*
 * Copies the trial's shared currenttime, as minutes and seconds, into the HUD text each frame
 * while a TimeTrialScript is found.
 */
#include "level/hud_clock.h"

#include "level/time_trial_script.h"
#include "platform/engine/engine.h"
#include "platform/engine/type_registry.h"

namespace game {

void HudClock::onFrame() {
  const TimeTrialScript* clock = engine::findObjectOfType<TimeTrialScript>();
  // Set before the early return, so the panel also goes when the clock does.
  if (engine::SceneObject* p = panel.get()) p->setShown(clock != nullptr);
  if (!clock) return;
  if (ui::Text* t = clockText.get())
    t->text = TimeTrialScript::ToMinuteSeconds(TimeTrialScript::currenttime);
}

void HudClock::describe() {
  engine::describeType<HudClock>("HudClock")
      .field("panel", &HudClock::panel)
      .field("clockText", &HudClock::clockText);
}

}  // namespace game
