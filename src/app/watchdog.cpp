/*
 * Looks at the game at intervals of unscaled time, gathering the live controls and the shown
 * dialogs, and runs two timers over them: one since a control was last live, one since a level
 * froze with no way out. Either timer running out ends in fail(), which sets stuck_ so that later
 * frames return at once.
 */
#include "app/watchdog.h"

#include <cstdio>
#include <string_view>
#include <vector>

#include "level/gameplay_script.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/screen.h"
#include "platform/ui/live_controls.h"
#include "platform/ui/overlay_layout.h"

namespace game {
namespace {

// The settings panel stands over the pause dialog as a dialog of its own.
bool IsDialog(const engine::SceneObject& o) {
  const std::string_view name(o.name());
  return name.ends_with("Dialog") || name == "SettingsPanel";
}

// Parents come before their children; a hidden object cuts off its whole subtree, and a dialog
// nested in another is listed as well.
void ShownDialogs(engine::SceneObject& o, std::vector<engine::SceneObject*>& out) {
  if (!o.shownInScene()) return;
  if (IsDialog(o)) out.push_back(&o);
  for (std::size_t i = 0; i < o.childCount(); ++i) ShownDialogs(*o.child(i), out);
}

// The dialog itself counts as inside; a null object gives false.
bool Inside(const engine::SceneObject* o, const engine::SceneObject& dialog) {
  for (; o; o = o->parent())
    if (o == &dialog) return true;
  return false;
}

// What is up, for the one line a stuck run logs.
std::string DialogNames(const ui::OverlayLayout& l,
                        const std::vector<engine::SceneObject*>& dialogs) {
  std::string names;
  auto add = [&](bool up, const char* name) {
    if (!up) return;
    if (!names.empty()) names += ", ";
    names += name;
  };
  auto up = [&](ui::OverlayPart part) { return ui::findOverlayControl(l, part).has_value(); };
  add(up(ui::OverlayPart::AlertPanel), "alert");
  add(up(ui::OverlayPart::ConsentPanel), "consent");
  add(up(ui::OverlayPart::TermsPanel), "terms");
  add(up(ui::OverlayPart::AdScreen), "ad");
  for (engine::SceneObject* d : dialogs) add(true, d->name().c_str());
  if (names.empty()) names = "none";
  return names;
}

}  // namespace

void Watchdog::endOfFrame(engine::Engine& engine) {
  if (stuck_) return;
  // Scaled time would stand still at time scale 0, so a freeze could not be timed by it.
  const double now = engine.clock().unscaledTime;
  if (now < nextLook_) return;
  // Counted from now, not from the last due time, so a long frame is followed by one look, not a
  // burst.
  nextLook_ = now + kLookEvery;
  // Negative means no look yet: the 30 s start at the first look.
  if (lastLive_ < 0.0) lastLive_ = now;

  const glm::vec2 screen(engine::Screen::width(), engine::Screen::height());
  ui::liveControls(engine, screen, true, live_);
  const ui::OverlayLayout overlays = ui::layoutOverlays(screen);
  dialogs_.clear();
  for (const auto* roots : {&engine.sceneRoots(), &engine.survivorRoots()})
    for (const auto& root : *roots) ShownDialogs(*root, dialogs_);

  if (!live_.empty()) lastLive_ = now;
  if (now - lastLive_ >= kNoControlSeconds) {
    fail(engine, DialogNames(overlays, dialogs_),
         "no shown, unblocked control leads anywhere for 30 s");
    // Keeps the freeze check from failing the same run twice in one look.
    return;
  }

  // Only an exact 0 counts, so slow motion is not a freeze.
  const bool frozenLevel =
      engine.clock().timeScale == 0.f && engine.findObjectOfType<GameplayScript>() != nullptr;
  bool liveDialog = ui::overlayModal(overlays);  // an ad ends or shows its close by itself
  for (const ui::LiveControl& c : live_)
    for (engine::SceneObject* d : dialogs_)
      if (Inside(c.object, *d)) liveDialog = true;
  if (!frozenLevel || liveDialog) {
    // The freeze must be unbroken: first seen at 10.0, it fails at the first look from 13.0 on,
    // but one look with a way out starts the count afresh.
    frozenSince_ = -1.0;
    return;
  }
  if (frozenSince_ < 0.0) frozenSince_ = now;
  if (now - frozenSince_ >= kFrozenSeconds)
    fail(engine, DialogNames(overlays, dialogs_), "the level is frozen with no live dialog");
}

void Watchdog::fail(engine::Engine& engine, const std::string& dialogs, const std::string& why) {
  stuck_ = true;
  char at[32];
  std::snprintf(at, sizeof at, "%.2f", engine.clock().unscaledTime);
  engine::log("stuck: scene " + engine.scenes().activeName() + ", dialogs " + dialogs + ", at " +
              at + " s: " + why);
  engine.requestQuit(kExitStatus);
}

}  // namespace game
