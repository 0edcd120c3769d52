/*
 * Fetches the level's parent object once, when the behaviour starts.
 */
#include "level/level_manager_script.h"

#include "game_state/settings_keys.h"
#include "platform/engine/engine.h"
#include "platform/engine/settings_store.h"
#include "platform/engine/type_registry.h"

namespace game {

void LevelManagerScript::onStart() {
  LevelParent = engine::find("Levels");
  (void)engine::settings().getInt(keys::CurrentLevel, keys::kDefaultCurrentLevel);
}

// LevelParent is left out of the table because onStart fills it in.
void LevelManagerScript::describe() {
  engine::describeType<LevelManagerScript>("LevelManagerScript")
      .field("LevelText", &LevelManagerScript::LevelText);
}

}  // namespace game
