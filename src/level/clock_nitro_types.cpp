#include "app/type_groups.h"

namespace game {

void RegisterClockNitroTypes() {}

}  // namespace game
