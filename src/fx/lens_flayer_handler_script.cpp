/*
 * One routine flashes a light twice and then starts the same routine for the other light, so the
 * two take turns without end. Each turn lasts 0.1 + 0.1 + 0.1 + 0.2 = 0.5 s.
 */
#include "fx/lens_flayer_handler_script.h"

#include "platform/engine/time.h"
#include "platform/engine/type_registry.h"
#include "platform/render/lens_flare.h"

namespace game {
namespace {

// An unset light is skipped, but its turn still takes its time.
void Switch(const engine::Ref<render::LensFlare>& light, bool on) {
  if (render::LensFlare* l = light.get()) l->setEnabled(on);
}

constexpr double kOn = 0.1, kOff = 0.1, kRest = 0.2;

}  // namespace

void LensFlayerHandlerScript::onStart() {
  startRoutine(blueLight(engine::Time::time()));
}

engine::Routine LensFlayerHandlerScript::blueLight(double start) {
  return doubleFlash(car1BL, start, false);
}

engine::Routine LensFlayerHandlerScript::redLight(double start) {
  return doubleFlash(car1RL, start, true);
}

engine::Routine LensFlayerHandlerScript::doubleFlash(engine::Ref<render::LensFlare> light,
                                                     double start, bool blueNext) {
  double at = start;
  // Waits only for what is left of the step: due at 2.1 but woken at 2.13, the next wait is 0.07
  // s, up to 2.2.
  auto until = [&at](double step) {
    at += step;
    return engine::waitSeconds(at - engine::Time::time());
  };
  Switch(light, true);
  co_await until(kOn);
  Switch(light, false);
  co_await until(kOff);
  Switch(light, true);
  co_await until(kOn);
  Switch(light, false);
  co_await until(kRest);
  // Hands on the planned time, not the current one, so a late frame does not delay later turns.
  startRoutine(blueNext ? blueLight(at) : redLight(at));
}

void LensFlayerHandlerScript::describe() {
  engine::describeType<LensFlayerHandlerScript>("LensFlayerHandlerScript")
      .field("car1BL", &LensFlayerHandlerScript::car1BL)
      .field("car1RL", &LensFlayerHandlerScript::car1RL);
}

}  // namespace game
