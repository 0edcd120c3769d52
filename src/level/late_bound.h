#pragma once
// Steps that reach behaviours added by later work on the level (the pickup handler, the fall
// handler, the nitro boost). Each finds that behaviour in the scene by its class name and calls
// it by the name its table gives, so the controller needs none of their headers; a scene
// without one skips the step. Replace a body with a direct call once its class exists.
#include <string_view>

namespace engine {
class Behaviour;
}

namespace game::late {

void SetFuelDraining(bool on);  // GetPoints.instance.checkfuel = on
void RunFallGameOver();         // StuntFailScript.Gameovershow()
void NitroOn();                 // VehicleNitro.NitroButtonClickedDown1()
void NitroOff();                // VehicleNitro.NitroButtonClickedUp1()

// The first behaviour of a shown object whose class is described under `typeName`, or null.
engine::Behaviour* FindBehaviourByTypeName(std::string_view typeName);

}  // namespace game::late
