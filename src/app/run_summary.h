#pragma once
// What a run went through, printed at its end for demos and soaks: the scenes in the order first
// seen, each level result with its pay, and the game, frame and wall time. Optionally ends the
// run a little after the first level result.
#include <chrono>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/engine/subsystem.h"

namespace game {

class RunSummary : public engine::Subsystem {
 public:
  static constexpr double kQuitAfterResult = 0.5;  // frame seconds the result stays on screen

  explicit RunSummary(bool quitAfterFirstResult = false);
  void endOfFrame(engine::Engine& engine) override;
  void print(const engine::Engine& engine, std::ostream& out) const;  // "summary: ..." lines

  const std::vector<std::string>& scenes() const { return scenes_; }
  const std::vector<std::string>& results() const { return results_; }

 private:
  bool quitAfterResult_;
  std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
  std::uint64_t activation_ = 0;
  std::vector<std::string> scenes_;
  std::vector<std::string> results_;  // "Level1 complete, pay 500"
  bool resultSeen_ = false;           // of the scene now running
  int cashAtStart_ = 0;               // of the scene now running
  std::optional<double> quitAt_;
};

}  // namespace game
