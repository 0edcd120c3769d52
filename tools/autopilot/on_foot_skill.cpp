// The autopilot on foot: it walks the level's foot path with the on-screen joystick (a thumb
// dragged on its rect), boards and leaves the bus with the buttons a player sees, and answers the
// traffic stop and the dance offer. COACHLINE_AUTOPILOT_DANCE=no makes it decline the dance.
#include <cmath>
#include <cstdlib>
#include <glm/geometric.hpp>
#include <string>
#include <string_view>

#include "autopilot/autopilot.h"
#include "autopilot/scene_lookup.h"
#include "autopilot/skill.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_manager.h"
#include "platform/ui/layout.h"
#include "platform/ui/pointers.h"
#include "platform/vehicle/follow_camera.h"

namespace autopilot {
namespace {

constexpr int kThumb = 902;              // the pointer id of the walking thumb
constexpr float kReached = 0.35f;        // a foot waypoint this close counts as reached
constexpr float kStoppedSpeed = 0.3f;    // the bus is standing, u/s
constexpr float kArrivedDistance = 9.f;  // from the end of the driving path

bool Shown(const engine::SceneObject* o) {
  return o && o->shownInScene();
}

glm::vec3 Flat(glm::vec3 v) {
  return {v.x, 0.f, v.z};
}

bool SaysNoToTheDance() {
  const char* v = std::getenv("COACHLINE_AUTOPILOT_DANCE");
  return v && std::string_view(v) == "no";
}

class OnFootSkill : public Skill {
 public:
  bool step(engine::Engine& engine) override {
    if (!findLevel(engine)) return false;
    const double now = engine.clock().unscaledTime;
    if (Shown(FindAnywhere(engine, "ObjectiveDialog"))) return idle();
    if (Shown(FindAnywhere(engine, "GameCompleteDialog"))) return idle();

    engine::SceneObject* dance = FindAnywhere(engine, "DanceDialog");
    if (Shown(dance))
      return answer(now,
                    dance->findChild(SaysNoToTheDance() ? "Panel/NoButton" : "Panel/YesButton"));
    if (engine::SceneObject* stop = FindAnywhere(engine, "ChallanDialog"); Shown(stop))
      return answer(now, stop->findChild("Panel/OkButton"));

    if (Shown(exitButton_.get())) {
      if (!arrived(engine)) {
        seenAt_ = -1.0;
        return false;  // the level driver has the wheel
      }
      if (answer(now, exitButton_.get())) phase_ = 1, next_ = 0;
      return true;
    }
    if (!Shown(joystick_.get())) return idle();
    if (phase_ == 0 && Shown(enterButton_.get())) {
      release();
      answer(now, enterButton_.get());
      return true;
    }
    walk(engine);
    return true;
  }

  void letGo() override { release(); }

 private:
  bool findLevel(engine::Engine& engine) {
    const std::uint64_t scene = engine.scenes().activations();
    if (scene == scene_) return foot_ != nullptr;
    release();
    scene_ = scene;
    phase_ = 0;
    next_ = 0;
    seenAt_ = -1.0;
    lastTime_ = -1.0;
    foot_ = FindAnywhere(engine, "AutopilotFootPath");
    if (!foot_) return false;
    joystick_ = FindAnywhere(engine, "Joystick");
    enterButton_ = FindAnywhere(engine, "EnterCarButton");
    exitButton_ = FindAnywhere(engine, "ExitCarButton");
    walker_ = FindAnywhere(engine, "Driver");
    if (engine::SceneObject* route = FindAnywhere(engine, "AutopilotPath"))
      if (route->childCount() > 0)
        pathEnd_ = route->child(route->childCount() - 1)->transform().position();
    return true;
  }

  bool idle() {
    release();
    seenAt_ = -1.0;
    return false;
  }

  // Taps `button` once it has been on screen for a human pause.
  bool answer(double now, engine::SceneObject* button) {
    release();
    if (!Shown(button)) return false;
    if (seenAt_ < 0) seenAt_ = now;
    if (now - seenAt_ < Autopilot::kThinkSeconds) return true;
    seenAt_ = -1.0;
    engine::trace("autopilot: taps " + button->name());
    ui::tap(*button);
    return true;
  }

  // The bus stands at the end of the road: what the screen shows, measured over physics steps.
  bool arrived(engine::Engine& engine) {
    engine::SceneObject* bus = engine.findWithTag("sitcar");
    if (!bus) return false;
    const glm::vec3 pos = bus->transform().position();
    const double t = engine.clock().physicsTime;
    float speed = 1e9f;
    if (lastTime_ >= 0.0 && t > lastTime_)
      speed = glm::length(Flat(pos - lastPos_)) / static_cast<float>(t - lastTime_);
    if (lastTime_ < 0.0 || t > lastTime_) {
      lastPos_ = pos;
      lastTime_ = t;
      lastSpeed_ = speed;
    }
    return glm::length(Flat(pos - pathEnd_)) < kArrivedDistance && lastSpeed_ < kStoppedSpeed;
  }

  void walk(engine::Engine&) {
    engine::SceneObject* group = foot_->child(phase_ == 0 ? 0 : 1);
    if (!group || !walker_) return release();
    while (next_ < group->childCount() &&
           glm::length(Flat(group->child(next_)->transform().position() -
                            walker_->transform().position())) < kReached)
      ++next_;
    if (next_ >= group->childCount()) return release();  // there: stand and wait
    const glm::vec3 to =
        Flat(group->child(next_)->transform().position() - walker_->transform().position());
    vehicle::FollowCamera* cam = vehicle::FollowCamera::main();
    if (!cam || glm::length(to) < 1e-4f) return release();
    const glm::vec3 dir = glm::normalize(to);
    const glm::vec3 fwd =
        glm::normalize(Flat(cam->object().transform().forward()) + glm::vec3(1e-6f));
    const glm::vec3 right =
        glm::normalize(Flat(cam->object().transform().right()) + glm::vec3(1e-6f));
    glm::vec2 stick{glm::dot(dir, right), glm::dot(dir, fwd)};
    const float slow = std::min(1.f, 0.4f + glm::length(to) / 3.f);  // ease in at the end
    stick *= slow;

    const ui::Rect r = ui::screenRect(*joystick_);
    const glm::vec2 c = r.center();
    const float radius = 0.5f * std::min(r.size().x, r.size().y);
    if (!held_) {
      if (!ui::hold(*joystick_, kThumb)) return;
      held_ = true;
    }
    ui::pointerMove(kThumb, c + stick * radius * 0.95f);
  }

  void release() {
    if (held_ && ui::pointerHeld(kThumb)) ui::releaseHold(kThumb);
    held_ = false;
  }

  std::uint64_t scene_ = 0;
  engine::SceneObject* foot_ = nullptr;
  engine::Ref<engine::SceneObject> joystick_, enterButton_, exitButton_, walker_;
  glm::vec3 pathEnd_{0.f};
  int phase_ = 0;  // 0 to the bus, 1 from the bus to the police
  std::size_t next_ = 0;
  double seenAt_ = -1.0;
  bool held_ = false;
  glm::vec3 lastPos_{0.f};
  double lastTime_ = -1.0;
  float lastSpeed_ = 1e9f;
};

}  // namespace

std::unique_ptr<Skill> MakeOnFootSkill() {
  return std::make_unique<OnFootSkill>();
}

}  // namespace autopilot
