#include "level/time_trial_script.h"

#include <algorithm>
#include <cmath>

#include "level/gameplay_script.h"
#include "platform/engine/engine.h"
#include "platform/engine/object.h"
#include "platform/engine/time.h"
#include "platform/engine/type_registry.h"

namespace game {
namespace {

// Far beyond any level's clock; keeps the conversion to a whole number defined.
constexpr double kLongestClock = 1e12;

}  // namespace

void TimeTrialScript::onStart() {
  iscurrenttime = true;
  mytext = object().getComponent<render::Text3D>();
  currenttime = leveltime;
}

void TimeTrialScript::onFrame() {
  // A finish already reached, or a run already over, is not lost to the clock afterwards.
  if (StuntFinalPositionShared::isOver || GameplayScript::isGameComplete) return;
  if (currenttime >= 0.f && iscurrenttime) {
    currenttime -= engine::Time::delta();
    if (render::Text3D* t = mytext.get()) t->text = ToMinuteSeconds(currenttime);
  }
  if (currenttime <= 0.f && iscurrenttime) showgameover();
}

void TimeTrialScript::showgameover() {
  iscurrenttime = false;
  if (auto* g = engine::findObjectOfType<GameplayScript>()) g->ShowGameOver();
}

std::string TimeTrialScript::ToMinuteSeconds(float time) {
  // A clock never shows less than nothing left.
  double t = std::isfinite(time) ? std::clamp<double>(time, 0.0, kLongestClock) : 0.0;
  const auto whole = static_cast<long long>(std::trunc(t));
  const long long m = whole / 60;
  const long long s = whole - 60 * m;
  return std::to_string(m) + (s < 10 ? " : 0" : " : ") + std::to_string(s);
}

void TimeTrialScript::describe() {
  engine::describeType<TimeTrialScript>("TimeTrialScript")
      .field("leveltime", &TimeTrialScript::leveltime)
      .field("mytext", &TimeTrialScript::mytext)
      .op("showgameover", &TimeTrialScript::showgameover);
}

}  // namespace game
