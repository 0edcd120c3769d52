#include "app/type_groups.h"

namespace game {

void RegisterShopTypes() {}

}  // namespace game
