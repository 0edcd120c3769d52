/*
 * Joins raw string pieces into the JSON of one Sounds object, with the engine source's fields
 * chosen by hum and further sounds appended as children.
 */
#include "support/level_sounds.h"

namespace testing_support {

std::string LevelSounds(EngineHum hum, const std::string& moreChildren) {
  const std::string engine = hum == EngineHum::FromStart
                                 ? R"("clip": "engine", "loop": true, "playOnStart": true)"
                                 : R"("clip": "engine")";
  // The separating comma comes with moreChildren alone, since JSON forbids one after the last
  // child.
  return R"({ "name": "Sounds", "children": [
      { "name": "GPSound", "components": [ { "type": "AudioSource", )" +
         engine + R"( } ] },
      { "name": "LevelCompleteSound", "components": [ { "type": "AudioSource", "clip": "level_complete" } ] },
      { "name": "LevelFailsound", "components": [ { "type": "AudioSource", "clip": "level_fail" } ] },
      { "name": "buttonclick", "components": [ { "type": "AudioSource", "clip": "click" } ] })" +
         (moreChildren.empty() ? "" : ",\n      " + moreChildren) + " ] }";
}

}  // namespace testing_support
