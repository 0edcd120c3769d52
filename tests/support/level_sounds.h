#pragma once
// The "Sounds" group that a level's scripts find by name, as one scene object (JSON text).
#include <string>

namespace testing_support {

enum class EngineHum { Off, FromStart };  // FromStart: the engine loops from the first frame

// `moreChildren`: further sounds, each a JSON object, comma-separated.
std::string LevelSounds(EngineHum hum = EngineHum::Off, const std::string& moreChildren = "");

}  // namespace testing_support
