#include "platform/engine/config_file.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace engine {

bool readTextSettings(const std::filesystem::path& file, std::map<std::string, std::string>* out,
                      std::string* error) {
  std::ifstream in(file);
  if (!in) {
    *error = "cannot open " + file.string();
    return false;
  }
  nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    *error = file.string() + ": expected a JSON object of texts";
    return false;
  }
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
