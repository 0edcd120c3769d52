#include "app/type_groups.h"

namespace game {

void RegisterPassengerTypes() {}

}  // namespace game
