#pragma once
// Lookups only the level behaviours need; those the screens share live in
// game_state/scene_lookups.h.
namespace game {

class VehicleInput;

VehicleInput* FindPlayerVehicleInput();  // the player vehicle's input, else the first shown one

}  // namespace game
