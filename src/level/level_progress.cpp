/*
 * Counts falls and coins during a run and turns them into stars at the win. The counters are
 * static, so ResetRun clears them for each level and BeginRun starts the clock and counts the
 * coins to be had. FinishRun rates the run, stores improvements and fills the dialog.
 */
#include "level/level_progress.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "game_state/level_stars.h"
#include "game_state/scene_names.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "platform/engine/settings_store.h"
#include "platform/engine/time.h"
#include "platform/ui/widgets.h"

namespace game {
namespace {

// The autopilot's winning times (a careful, steady driver) with a quarter more as margin.
constexpr std::array<float, 15> kPar = {50.f,  60.f, 75.f, 45.f,  65.f, 95.f,  70.f, 100.f,
                                        110.f, 90.f, 60.f, 115.f, 95.f, 100.f, 110.f};

std::string Clock(float seconds) {
  // Rounds before splitting, so 59.6 s reads 1:00 and not 0:60; negative times read 0:00.
  const int s = static_cast<int>(std::lround(std::max(seconds, 0.f)));
  char buf[16];
  std::snprintf(buf, sizeof buf, "%d:%02d", s / 60, s % 60);
  return buf;
}

}  // namespace

float LevelProgress::parSeconds(int level) {
  if (level < 1 || level > static_cast<int>(kPar.size())) return 0.f;
  // Level 1 gives 50 * 1.25 = 62.5 s. Levels outside the table get 0, which Stars takes as no par.
  return kPar[static_cast<std::size_t>(level - 1)] * 1.25f;
}

void LevelProgress::ResetRun() {
  startTime = 0.0;
  falls = coins = coinsInLevel = 0;
}

void LevelProgress::BeginRun() {
  startTime = engine::Time::time();
  falls = coins = 0;
  coinsInLevel = static_cast<int>(engine::Engine::current().findAllWithTag("coin").size());
}

void LevelProgress::CountFall() {
  ++falls;
}
void LevelProgress::CountCoin() {
  ++coins;
}

int LevelProgress::Stars(float seconds, int level, int got, int inLevel, int fell) {
  const float par = parSeconds(level);
  const bool quick = par > 0.f && seconds <= par;
  // Doubling avoids rounding down: of 5 coins, 3 are enough (6 >= 5) and 2 are not. A level
  // without coins cannot earn the star this way.
  const bool collector = inLevel > 0 && got * 2 >= inLevel;
  // Being quick and collecting coins share one star, so the result stays within 1 to 3.
  return 1 + ((quick || collector) ? 1 : 0) + (fell == 0 ? 1 : 0);
}

int LevelProgress::FinishRun(int level, engine::SceneObject* dialog) {
  const float seconds = static_cast<float>(engine::Time::time() - startTime);
  const int stars = Stars(seconds, level, coins, coinsInLevel, falls);
  engine::log("Run: level " + std::to_string(level) + " in " + Clock(seconds) + ", coins " +
              std::to_string(coins) + "/" + std::to_string(coinsInLevel) + ", falls " +
              std::to_string(falls) + ", stars " + std::to_string(stars));
  // Other level numbers are still rated and shown, but nothing is stored for them.
  if (level >= 1 && level <= scenes::kLevelCount) {
    auto& store = engine::settings();
    const std::string sk = starsKey(level), bk = bestKey(level);
    if (stars > store.getInt(sk, 0)) store.setInt(sk, stars);
    const float best = store.getFloat(bk, 0.f);
    // Stars and time are kept separately and may come from different runs. A stored 0 means no
    // time yet, so the first win is always written.
    if (!(best > 0.f) || seconds < best) store.setFloat(bk, seconds);
  }
  if (dialog) {
    ShowStarRow(dialog->findChild("Stars"), stars);
    if (engine::SceneObject* o = dialog->findChild("RunStats"))
      if (auto* t = o->getComponent<ui::Text>())
        t->text = "Time " + Clock(seconds) + "    Coins " + std::to_string(coins) + "/" +
                  std::to_string(coinsInLevel);
  }
  return stars;
}

}  // namespace game
