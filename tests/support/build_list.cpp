/*
 * Reads the whole build list into memory and has the engine's parser turn it into names.
 */
#include "support/build_list.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/engine/scene_manager.h"

namespace testing_support {

std::vector<std::string> GameBuildList() {
  const std::string file = COACHLINE_ASSET_DIR "/scenes/build.json";
  std::ifstream in(file);
  if (!in) throw std::runtime_error("no build list at " + file);
  std::stringstream text;
  text << in.rdbuf();
  std::vector<std::string> names;
  std::string error;
  // The parser reports failure through error, which becomes the exception's message.
  if (!engine::parseBuildList(text.str(), file, &names, &error)) throw std::runtime_error(error);
  return names;
}

}  // namespace testing_support
