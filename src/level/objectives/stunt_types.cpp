#include "app/type_groups.h"

namespace game {

void RegisterStuntTypes() {}

}  // namespace game
