#pragma once
// Process-wide shared values: the static fields through which behaviours of one scene, and of
// consecutive scenes, see each other's state. They live as long as the process; a scene change
// does not reset them. Each owning behaviour inherits its block, so the game reads them as
// `GameplayScript::isGameStarted`; the reset point of each is noted beside it.
namespace game {

class GameplayScript;
class GetPoints;
class AdsPluginScript;

struct GameplayScriptShared {
  static inline GameplayScript* instance = nullptr;  // set when the level's controller is created
  static inline bool isGameStarted = false;          // true when a level starts
  static inline bool isGameComplete = false;         // false when a level starts
  static inline int totalLifes = 0;  // 2 when a level starts; a free respawn takes one
};

struct PauseMenuScriptShared {
  static inline bool isGamePaused = false;  // false when the pause menu starts
};

struct StuntFailScriptShared {
  static inline bool isRevived = false;  // false when the fall handler starts
};

struct CheckPointScriptShared {
  static inline int checkpointcount = 0;  // 0 when a gate starts, and again after each pass
};

struct StuntFinalPositionShared {
  static inline bool isOver = false;  // false when a level starts, and when its finish starts
};

struct TimeTrialScriptShared {
  static inline float currenttime = 0.f;  // the level's time when the clock starts; +15 a gate
};

struct GetPointsShared {
  static inline GetPoints* instance = nullptr;  // the player vehicle's pickup handler, when created
};

struct VehicleNitroShared {
  static inline bool NitroClicked = false;  // false when the nitro behaviour starts
};

struct VehicleInputShared {
  static inline bool istilt = false;  // false when the vehicle input starts
};

struct AdsPluginScriptShared {
  static inline AdsPluginScript* instance = nullptr;  // set when the ads service is created
  static inline bool userConsent = false;  // true at every consent gate; the privacy dialog sets it
};

struct GameConstants {
  static inline int enviormentNo = 1;  // the environment screen's choice
  // Set by a press on the environment screen: until then a level keeps its own look.
  static inline bool enviormentChosen = false;
};

}  // namespace game
