#pragma once
// The parking bay. A bus standing wholly inside the bay's lines, nearly stopped (and backwards in
// a reverse bay), fills the on-screen gauge over one second of game time; the gauge empties the
// moment it is not. Once full the bus freezes, the driving controls and the guide path go, the
// slot's turning object turns, and the level completes 6 s later.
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
  static constexpr float kParkedSpeed = 0.5f;  // m/s: faster is still driving

  engine::Ref<ui::Image> parkingimage;                                  // the gauge, filled 0..1
  bool Isfinalparking = false;                                          // the bus is inside the bay
  engine::Ref<engine::SceneObject> car1, car2, car3, car4;              // buses per slot
  engine::Ref<engine::SceneObject> car1com, car2com, car3com, car4com;  // turned once parked
  float bayWidth = 0.f;          // between the side lines; 0: the width of the bay's trigger box
  float bayLength = 0.f;         // between the end lines; 0: the length of the bay's trigger box
  float cornerTolerance = 0.3f;  // how far a corner of the bus may stand over the lines
  bool reverseIn = false;        // the bus must back in (its nose towards the bay's mouth)

  float fill() const { return static_cast<float>(fill_); }  // the gauge's amount, 0..1
  void ShowgameComplete();  // the gameplay controller's ShowGameComplete

  void onTriggerEnter(physics::Collider& other) override;  // "sitcar": the gauge starts
  void onTriggerLeave(physics::Collider& other) override;  // anything: the gauge empties
  void onFrame() override;
  static void describe();

 private:
  void SetGauge(bool shown);
  void Parked();
  bool Settled() const;  // the bus in the bay is placed and slow enough to count

  engine::Ref<engine::SceneObject> bus_;  // the bus that drove in
  bool parked_ = false;
  double fill_ = 0.0;  // game seconds inside, capped at one; the gauge mirrors it
  bool completionScheduled_ = false;
};

}  // namespace game
