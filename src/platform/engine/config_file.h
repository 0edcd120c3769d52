#pragma once
// Deployment settings: a flat JSON object of text values, e.g. assets/config/mediation.json.
#include <filesystem>
#include <map>
#include <string>

namespace engine {

// The assets folder: COACHLINE_ASSETS when set (level builders and tests point the game at
// another copy), else the one the game was built with. Scenes, prefabs and config files all
// come from it.
std::filesystem::path assetDirectory();
std::filesystem::path configFile(const std::string& name);  // assetDirectory()/config/NAME

// False, with a line naming the file and the key, when the file is missing or not a flat object
// of texts. Values already in `out` stay unless the file sets them.
bool readTextSettings(const std::filesystem::path& file, std::map<std::string, std::string>* out,
                      std::string* error);

}  // namespace engine
