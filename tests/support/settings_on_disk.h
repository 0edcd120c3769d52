#pragma once
// Reading and planting settings files by hand, for the store's tests.
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "platform/engine/settings_file.h"

namespace testing_support {

inline std::string readText(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void writeText(const std::filesystem::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
}

// What a file on disk holds, or nullopt if it is missing or does not parse.
inline std::optional<engine::SettingsValues> onDisk(const std::filesystem::path& p) {
  engine::SettingsValues v;
  std::string error;
  if (!std::filesystem::exists(p) || !engine::parseSettings(readText(p), &v, &error))
    return std::nullopt;
  return v;
}

}  // namespace testing_support
