#pragma once
// Steps of the gameplay controller that reach the level's other behaviours (the pickup handler,
// the fall handler, the nitro boost); a scene without one skips the step. Kept here so that the
// controller's own files stay free of those classes.
namespace game::peers {

void SetFuelDraining(bool on);  // GetPoints.instance.checkfuel = on
void RunFallGameOver();         // StuntFailScript.Gameovershow()
void NitroOn();                 // VehicleNitro.NitroButtonClickedDown1()
void NitroOff();                // VehicleNitro.NitroButtonClickedUp1()

}  // namespace game::peers
