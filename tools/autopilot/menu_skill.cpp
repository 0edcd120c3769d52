// The autopilot on the main menu and the level selection, as a player goes through them: it
// says "later" to the rate dialog and "no" to the exit dialog, presses play, and picks the
// newest level that no lock covers.
#include <cstdint>
#include <string>

#include "autopilot/autopilot.h"
#include "autopilot/scene_lookup.h"
#include "autopilot/skill.h"
#include "platform/ads_sdk/overlay.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_manager.h"
#include "platform/ui/pointers.h"

namespace autopilot {
namespace {

bool Shown(engine::SceneObject* o) {
  return o && o->shownInScene();
}

engine::SceneObject* Child(engine::SceneObject* o, const char* path) {
  return o ? o->findChild(path) : nullptr;
}

// The highest level button on screen with no lock marker shown over it.
engine::SceneObject* NewestOpenLevel(engine::Engine& e) {
  engine::SceneObject* levels = FindAnywhere(e, "Levels");
  engine::SceneObject* locks = FindAnywhere(e, "Locks");
  if (!levels) return nullptr;
  for (std::size_t i = levels->childCount(); i-- > 0;) {
    engine::SceneObject* button = levels->child(i);
    if (!Shown(button)) continue;
    if (locks && Shown(locks->child(i))) continue;
    return button;
  }
  return nullptr;
}

class MenuSkill : public Skill {
 public:
  bool step(engine::Engine& e) override {
    const std::string& scene = e.scenes().activeName();
    const bool mainMenu = scene == "MainMenu";
    if (!mainMenu && scene != "LevelSelection") {
      target_ = {};
      return false;
    }
    // The autopilot closes interstitials itself; under any other full-screen ad, wait.
    if (ads_sdk::currentOverlay()) return true;
    engine::SceneObject* canvas = FindAnywhere(e, "Canvas");
    if (Shown(Child(canvas, "LoadingPanel"))) return true;  // on its way
    engine::SceneObject* target = nullptr;
    const char* why = "";
    if (mainMenu) {
      engine::SceneObject* exitDialog = Child(canvas, "ExitDialog");
      engine::SceneObject* rateDialog = Child(canvas, "RateUsDialog");
      if (Shown(exitDialog)) {
        target = exitDialog->findChild("Panel/NoButton"), why = "stays in the game";
      } else if (Shown(rateDialog)) {
        target = rateDialog->findChild("Panel/LaterButton"), why = "rates later";
      } else {
        target = Child(canvas, "PlayButton"), why = "plays";
      }
    } else {
      target = NewestOpenLevel(e), why = "picks the newest level";
    }
    if (!Shown(target)) return false;
    return pressAfterALook(e, *target, why);
  }

 private:
  bool pressAfterALook(engine::Engine& e, engine::SceneObject& target, const char* why) {
    const double now = e.clock().unscaledTime;
    if (target_.get() != &target || scene_ != e.scenes().activations()) {
      target_ = &target;
      scene_ = e.scenes().activations();
      since_ = now;
    }
    if (now - since_ < Autopilot::kThinkSeconds) return true;
    engine::trace(std::string("autopilot: ") + why + " -> " + target.name());
    ui::tap(target);
    since_ = now;  // if nothing changed, another look before the next try
    return true;
  }

  engine::Ref<engine::SceneObject> target_;
  std::uint64_t scene_ = 0;
  double since_ = 0.0;
};

}  // namespace

std::unique_ptr<Skill> MakeMenuSkill() {
  return std::make_unique<MenuSkill>();
}

}  // namespace autopilot
