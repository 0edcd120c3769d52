#pragma once
// Persists the settings store on the engine's schedule (end of every frame, every scene change)
// and tells the player, once per run of failures, when progress cannot reach the disk.
#include <string>
#include <system_error>

#include "platform/engine/subsystem.h"

namespace game {

class SettingsFlush : public engine::Subsystem {
 public:
  void sceneChanging(engine::Engine&) override;
  void endOfFrame(engine::Engine&) override;

 private:
  bool told_ = false;
};

// "Progress can't be saved: the disk is full", and the like for other errors.
std::string SaveFailureText(std::error_code error);

}  // namespace game
