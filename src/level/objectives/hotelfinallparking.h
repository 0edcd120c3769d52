#pragma once
// The parking bay. A bus that drives in fills the on-screen gauge over one second of game time;
// once it is full the bus freezes, the driving controls and the guide path go, the slot's
// turning object turns, and the level completes 6 s later.
#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace ui {
class Image;
}

namespace game {

class Hotelfinallparking : public engine::Behaviour {
 public:
  static constexpr float kFillSeconds = 1.f;
  static constexpr float kCompleteDelay = 6.f;
  static constexpr float kTurnDegreesPerFrame = 0.5f;

  engine::Ref<ui::Image> parkingimage;                                  // the gauge, filled 0..1
  bool Isfinalparking = false;                                          // the bus is inside the bay
  engine::Ref<engine::SceneObject> car1, car2, car3, car4;              // buses per slot
  engine::Ref<engine::SceneObject> car1com, car2com, car3com, car4com;  // turned once parked

  float fill() const { return static_cast<float>(fill_); }  // the gauge's amount, 0..1
  void ShowgameComplete();  // the gameplay controller's ShowGameComplete

  void onTriggerEnter(physics::Collider& other) override;  // "sitcar": the gauge starts
  void onTriggerLeave(physics::Collider& other) override;  // anything: the gauge empties
  void onFrame() override;
  static void describe();

 private:
  void SetGauge(bool shown);
  void Parked();

  double fill_ = 0.0;  // game seconds inside, capped at one; the gauge mirrors it
  bool completionScheduled_ = false;
};

}  // namespace game
