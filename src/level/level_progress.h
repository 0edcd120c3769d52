#pragma once
// Stars for a won level: one for finishing, one for the time (within the level's par) or the
// coins (at least half of them), one for no falls. The best result of each level is stored under
// "stars.N" (1..3) and "best.N" (the fastest winning time, seconds). A run is counted from the
// objective dialog's OK to the win.
#include <string>

namespace engine {
class SceneObject;
}

namespace game {

struct LevelRunShared {
  static inline double startTime = 0.0;  // game time at OK; 0 when a level starts
  static inline int falls = 0;           // 0 when a level starts
  static inline int coins = 0;           // picked up this run
  static inline int coinsInLevel = 0;    // counted at OK
};

class LevelProgress : public LevelRunShared {
 public:
  static float parSeconds(int level);  // a steady player's time, with a margin

  static void ResetRun();  // at level start
  static void BeginRun();  // at the objective dialog's OK
  static void CountFall();
  static void CountCoin();
  // The run is won: works out its stars, keeps the best, and shows them in the complete dialog
  // ("Stars/Star1..3" images and the "RunStats" text under `dialog`). Returns the stars.
  static int FinishRun(int level, engine::SceneObject* dialog);
  static int Stars(float seconds, int level, int coins, int coinsInLevel, int falls);
};

}  // namespace game
