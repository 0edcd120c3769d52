#include "app/type_groups.h"

namespace game {

void RegisterAdsScreenTypes() {}

}  // namespace game
