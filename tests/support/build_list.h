#pragma once
// The game's own build list, assets/scenes/build.json, read by the engine's parser.
#include <string>
#include <vector>

namespace testing_support {

// Throws, failing the test, when the file is missing or is no list of names.
std::vector<std::string> GameBuildList();

}  // namespace testing_support
