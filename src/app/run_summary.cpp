/*
 * Watches the run at the end of each frame and turns what it gathered into text when print is
 * called. endOfFrame first handles a newly activated scene, then a level that has just ended, then
 * the cash baseline, and last the quit deadline. The result step must come before the baseline
 * step, because the pay is the cash now minus the baseline of an earlier step.
 */
#include "app/run_summary.h"

#include <algorithm>
#include <cstdio>

#include "game_state/scene_names.h"
#include "game_state/settings_keys.h"
#include "game_state/shared_values.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/settings_store.h"

namespace game {
namespace {

std::string Joined(const std::vector<std::string>& items) {
  if (items.empty()) return "none";
  std::string out;
  for (const std::string& s : items) out += (out.empty() ? "" : ", ") + s;
  return out;
}

std::string Seconds(double s) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f s", s);
  return buf;
}

// Which result dialog ended the run.
const char* ResultOf(const engine::Engine& engine) {
  if (engine.find("GameCompleteDialog")) return "complete";
  if (engine.find("OutOfFuelDialog")) return "out of fuel";
  if (engine.find("GameFailDialog")) return "failed";
  return "ended";
}

}  // namespace

RunSummary::RunSummary(bool quitAfterFirstResult) : quitAfterResult_(quitAfterFirstResult) {}

void RunSummary::endOfFrame(engine::Engine& engine) {
  engine::SettingsStore& store = engine::settings();
  const std::string& scene = engine.scenes().activeName();
  // Counting activations instead of comparing names means that loading the same scene again also
  // clears the result flag and the baseline.
  if (engine.scenes().activations() != activation_) {
    activation_ = engine.scenes().activations();
    if (std::find(scenes_.begin(), scenes_.end(), scene) == scenes_.end()) scenes_.push_back(scene);
    resultSeen_ = false;
    cashAtStart_ = store.getInt(keys::UserCash, 0);
  }
  const bool ended = scenes::levelNumber(scene) > 0 && GameplayScriptShared::isGameComplete;
  if (ended && !resultSeen_) {
    resultSeen_ = true;
    // The baseline follows the cash until the level ends, so this is what was added since the last
    // frame before the end: 1200 then and 1700 now give "pay 500".
    const int pay = store.getInt(keys::UserCash, 0) - cashAtStart_;
    results_.push_back(scene + " " + ResultOf(engine) + ", pay " + std::to_string(pay));
    // Only the first result sets the deadline: seen at 12.0, it quits from 12.5 on, even with game
    // time stopped.
    if (quitAfterResult_ && !quitAt_) quitAt_ = engine.clock().unscaledTime + kQuitAfterResult;
  }
  if (!ended) resultSeen_ = false;  // a restart is a new run of the same scene
  if (!ended) cashAtStart_ = store.getInt(keys::UserCash, 0);
  if (quitAt_ && engine.clock().unscaledTime >= *quitAt_ && !engine.quitRequested())
    engine.requestQuit(0);
}

void RunSummary::print(const engine::Engine& engine, std::ostream& out) const {
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
  out << "summary: scenes " << Joined(scenes_) << '\n'
      << "summary: results " << Joined(results_) << '\n'
      << "summary: game time " << Seconds(engine.clock().time) << ", frame time "
      << Seconds(engine.clock().unscaledTime) << ", wall time " << Seconds(wall) << '\n';
}

}  // namespace game
