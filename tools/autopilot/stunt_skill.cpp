// The autopilot at a revive offer, as a player who wants to go on: after a look it says yes and
// watches the rewarded video to its end (closing it early would forfeit the revive). When no
// video is ready the offer stays up with a notice; it tries again a few times, then says no.
#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <string>

#include "autopilot/autopilot.h"
#include "autopilot/scene_lookup.h"
#include "autopilot/skill.h"
#include "platform/ads_sdk/ad_overlays.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/screen.h"
#include "platform/ui/overlay_layout.h"
#include "platform/ui/pointers.h"

namespace autopilot {
namespace {

constexpr int kYesTries = 3;

class StuntSkill : public Skill {
 public:
  bool step(engine::Engine& e) override {
    if (e.scenes().activations() != scene_) {
      scene_ = e.scenes().activations();
      dialog_ = FindAnywhere(e, "ReviveDialog");
      tries_ = 0;
      seenAt_ = -1.0;
    }
    const double now = e.clock().unscaledTime;
    const ui::OverlayLayout overlays =
        ui::layoutOverlays(glm::vec2(engine::Screen::width(), engine::Screen::height()));
    const auto* ad = overlays.find<ads_sdk::AdLayout>();
    if (ad && ad->kind == ads_sdk::AdKind::Rewarded && watching_) {
      // The video closes by itself at its end; only one still up a while after that is closed.
      if (ad->progress < 1.f) {
        finishedAt_ = -1.0;
      } else if (finishedAt_ < 0.0) {
        finishedAt_ = now;
      } else if (now - finishedAt_ >= Autopilot::kThinkSeconds && ad->closeShown) {
        engine::trace("autopilot: closes the finished video");
        ui::tapOverlay(ui::OverlayPart::CloseAd);
      }
      return true;
    }
    finishedAt_ = -1.0;
    watching_ = false;
    engine::SceneObject* dialog = dialog_.get();
    if (!dialog || !dialog->shownInScene()) {
      seenAt_ = -1.0;
      return false;
    }
    if (seenAt_ < 0.0) seenAt_ = now;
    if (now - seenAt_ < Autopilot::kThinkSeconds) return true;
    seenAt_ = now;  // the next try gets its own look
    const char* answer = tries_ < kYesTries ? "YesButton" : "NoButton";
    engine::SceneObject* button = FindAnywhere(*dialog, answer);
    if (!button || !button->shownInScene()) return true;
    engine::trace(std::string("autopilot: ReviveDialog -> ") + answer);
    ++tries_;
    if (ui::tap(*button)) watching_ = tries_ <= kYesTries;
    return true;
  }

 private:
  std::uint64_t scene_ = 0;
  engine::Ref<engine::SceneObject> dialog_;
  double seenAt_ = -1.0;
  int tries_ = 0;
  bool watching_ = false;
  double finishedAt_ = -1.0;  // real time the video reached its end, -1 before
};

}  // namespace

std::unique_ptr<Skill> MakeStuntSkill() {
  return std::make_unique<StuntSkill>();
}

}  // namespace autopilot
