#include "ads/demo_scene.h"
#include "app/type_groups.h"

namespace game {

// The ads service itself is described with the start-up types.
void RegisterAdsScreenTypes() {
  DemoScene::describe();
}

}  // namespace game
