#include "app/type_groups.h"

namespace game {

void RegisterMenuTypes() {}

}  // namespace game
