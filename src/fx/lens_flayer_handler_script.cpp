/*
 * A single endless coroutine, started with the object, drives both flares from a running due time.
 */
#include "fx/lens_flayer_handler_script.h"

#include "platform/engine/time.h"
#include "platform/engine/type_registry.h"
#include "platform/render/lens_flare.h"

namespace game {
namespace {

void Switch(const engine::Ref<render::LensFlare>& light, bool on) {
  if (render::LensFlare* l = light.get()) l->setEnabled(on);
}

// One turn is 0.1 + 0.1 + 0.1 + 0.2 = 0.5 s, so blue and red together take 1.0 s.
constexpr double kOn = 0.1, kOff = 0.1, kRest = 0.2;

}  // namespace

void LensFlayerHandlerScript::onStart() {
  startRoutine(flashInTurn(engine::Time::time()));
}

engine::Routine LensFlayerHandlerScript::flashInTurn(double start) {
  double at = start;
  // Waits only for what is left until the due time, so lateness does not add up: with 10.1 due and
  // the frame at 10.13, the next wait is 0.07 s, to 10.2.
  auto until = [&at](double step) {
    at += step;
    return engine::waitSeconds(at - engine::Time::time());
  };
  for (bool blue = true;; blue = !blue) {
    const engine::Ref<render::LensFlare> light = blue ? car1BL : car1RL;
    Switch(light, true);
    co_await until(kOn);
    Switch(light, false);
    co_await until(kOff);
    Switch(light, true);
    co_await until(kOn);
    Switch(light, false);
    co_await until(kRest);
  }
}

void LensFlayerHandlerScript::describe() {
  engine::describeType<LensFlayerHandlerScript>("LensFlayerHandlerScript")
      .field("car1BL", &LensFlayerHandlerScript::car1BL)
      .field("car1RL", &LensFlayerHandlerScript::car1RL);
}

}  // namespace game
