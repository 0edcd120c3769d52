#include "app/type_groups.h"

namespace game {

void RegisterFxTypes() {}

}  // namespace game
