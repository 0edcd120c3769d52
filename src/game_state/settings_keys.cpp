/*
 * Builds the ownership key of a bus: 3 gives "Bus3Status".
 */
#include "game_state/settings_keys.h"

namespace game::keys {

std::string busStatusKey(int busNumber) {
  return "Bus" + std::to_string(busNumber) + "Status";
}

}  // namespace game::keys
