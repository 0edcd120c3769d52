/*
 * Feeds raw bytes to the text readers and traps when a reader breaks its contract, so that a
 * fuzzer records the input as a crash. Refusing bad input is a normal result, provided the error
 * text says why. Accepted settings must also survive a round trip, and an accepted build list must
 * hold a name.
 */
#include "targets.h"

#include <string>
#include <vector>

#include "app/register_all.h"
#include "platform/engine/scene_file.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/settings_file.h"
#include "platform/render/render_types.h"

namespace fuzz {

void settingsFile(const std::uint8_t* data, std::size_t size) {
  // The explicit length keeps zero bytes inside the text.
  const std::string text(reinterpret_cast<const char*>(data), size);
  engine::SettingsValues values;
  std::string error;
  if (engine::parseSettings(text, &values, &error)) {
    // What parses must save and parse back to the same values.
    engine::SettingsValues again;
    if (!engine::parseSettings(engine::serialiseSettings(values), &again, &error)) __builtin_trap();
    // Integers are compared by value, floats by their count.
    if (again.ints != values.ints || again.floats.size() != values.floats.size()) __builtin_trap();
  } else if (error.empty()) {
    __builtin_trap();  // a refusal always says why
  }
}

void sceneFile(const std::uint8_t* data, std::size_t size) {
  // The static runs the registration on the first input only, however many follow in the process.
  static const bool registered = [] {
    game::RegisterGameTypes();
    render::registerTypes();
    return true;
  }();
  (void)registered;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const engine::SceneFileOptions options{COACHLINE_ASSET_DIR "/prefabs", nullptr};
  for (bool prefab : {false, true}) {
    engine::SceneDesc desc;
    std::string error;
    bool ok = prefab ? engine::parsePrefabText(text, "fuzz.json", options, &desc, &error)
                     : engine::parseSceneText(text, "fuzz.json", options, &desc, &error);
    // A refusal must give a reason, and on a single line.
    if (!ok && (error.empty() || error.find('\n') != std::string::npos)) __builtin_trap();
  }
}

void buildList(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> names;
  std::string error;
  if (engine::parseBuildList(text, "build.json", &names, &error)) {
    // An accepted list with no scenes in it counts as a failure.
    if (names.empty()) __builtin_trap();
  } else if (error.empty()) {
    __builtin_trap();
  }
}

}  // namespace fuzz
