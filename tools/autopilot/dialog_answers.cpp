/*
 * Finds the known dialogs once per scene activation, then each frame times those on screen and
 * taps at most one answer button. The table's order carries through to the tapping, so it decides
 * which dialog goes first.
 */
#include "autopilot/dialog_answers.h"

#include <string_view>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_manager.h"
#include "platform/ui/pointers.h"

namespace autopilot {
namespace {

struct Answer {
  const char* dialog;
  const char* button;
};
// Topmost first: a result sits over everything. The revive offer is the stunt skill's.
constexpr Answer kAnswers[] = {
    {"GameCompleteDialog", "NextButton"},
    {"GameFailDialog", "RestartButton"},
    {"OutOfFuelDialog", "RestartButton"},
    {"ObjectiveDialog", "OkButton"},
};

// Depth-first search that never tests o itself, which is why findDialogs compares the root's name
// separately.
engine::SceneObject* FindDescendant(engine::SceneObject& o, std::string_view name) {
  for (std::size_t i = 0; i < o.childCount(); ++i) {
    engine::SceneObject* c = o.child(i);
    if (c->name() == name) return c;
    if (engine::SceneObject* d = FindDescendant(*c, name)) return d;
  }
  return nullptr;
}

}  // namespace

void DialogAnswers::findDialogs(engine::Engine& engine) {
  dialogs_.clear();
  for (const Answer& a : kAnswers)
    for (auto& root : engine.sceneRoots()) {
      engine::SceneObject* d =
          root->name() == a.dialog ? root.get() : FindDescendant(*root, a.dialog);
      if (!d) continue;
      // The button may be null here; the dialog still counts as up but is never tapped.
      dialogs_.push_back({d, FindDescendant(*d, a.button), a.dialog});
      break;
    }
}

void DialogAnswers::step(engine::Engine& engine) {
  if (engine.scenes().activations() != scene_) {
    scene_ = engine.scenes().activations();
    findDialogs(engine);
  }
  const double now = engine.clock().unscaledTime;
  dialogUp_ = false;
  bool answered = false;
  for (Dialog& d : dialogs_) {
    engine::SceneObject* dialog = d.dialog.get();
    if (!dialog || !dialog->shownInScene()) {
      // Hiding resets the timer, so a dialog that reappears gets the full pause again.
      d.since = -1.0;
      continue;
    }
    dialogUp_ = true;
    if (d.since < 0.0) d.since = now;
    // With a pause of 1.0, a dialog first seen at 5.0 is answered on the first frame at or after
    // 6.0. Later dialogs still start their timers after another was answered.
    if (answered || now - d.since < think_) continue;
    answered = true;  // one answer a frame; the next dialog gets its own look
    engine::SceneObject* button = d.button.get();
    if (button && button->shownInScene()) {
      engine::trace(std::string("autopilot: ") + d.name + " -> " + button->name());
      ui::tap(*button);
    }
    d.since = now;  // if the tap changed nothing, look again before the next try
  }
}

}  // namespace autopilot
