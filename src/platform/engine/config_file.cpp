/*
 * Locates the assets folder and reads small JSON files of texts into a map. Size and nesting are
 * bounded before the parse, and the caller's map is written only after each value has passed.
 */
#include "platform/engine/config_file.h"

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "platform/engine/file_layer.h"
#include "platform/engine/json_limits.h"

namespace engine {

namespace {
constexpr std::size_t kMaxConfigBytes = 256u << 10;
}  // namespace

std::filesystem::path assetDirectory() {
  // A variable that is set but empty counts as unset.
  if (const char* assets = std::getenv("COACHLINE_ASSETS"); assets && *assets) return assets;
  return COACHLINE_ASSET_DIR;
}

std::filesystem::path configFile(const std::string& name) {
  return assetDirectory() / "config" / name;
}

bool readTextSettings(const std::filesystem::path& file, std::map<std::string, std::string>* out,
                      std::string* error) {
  std::string text;
  if (auto ec = readRegularFile(file, kMaxConfigBytes, &text)) {
    *error = "cannot open " + file.string() + ": " + ec.message();
    return false;
  }
  // No exceptions here: text nested too deeply becomes a null value and bad syntax a discarded
  // one, and both fail the next check.
  nlohmann::json doc =
      nestedDeeperThan(text) ? nlohmann::json() : nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    *error = file.string() + ": expected a JSON object of texts";
    return false;
  }
  // Collected apart first, so a number under the second key leaves the first key out of the
  // caller's map too.
  std::map<std::string, std::string> values;
  for (auto& [key, v] : doc.items()) {
    if (!v.is_string()) {
      *error = file.string() + ": " + key + ": expected a text";
      return false;
    }
    values[key] = v.get<std::string>();
  }
  for (auto& [k, v] : values) (*out)[k] = v;
  return true;
}

}  // namespace engine
