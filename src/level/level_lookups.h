#pragma once
// Small lookups the level behaviours share: named sounds, the player's vehicle input, the ads
// service, showing and hiding referenced objects. Each is skipped quietly when the scene has no
// such thing, as every level step is.
#include <string_view>

#include "platform/engine/handle.h"
#include "platform/engine/object.h"

namespace game {

class VehicleInput;

void PlaySoundOf(std::string_view objectName);  // the AudioSource on that shown object
void StopSoundOf(std::string_view objectName);
void PlayClickSound();  // the scene object "buttonclick"

VehicleInput* FindPlayerVehicleInput();  // the player vehicle's input, else the first shown one

void AdsShowInterstitial();  // through the ads service, when there is one
void AdsHideBanner();

void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown);  // null: nothing

// The first leave of a level scene wins: true once per scene, so two buttons pressed in one frame
// cannot request two scene loads or pay for the next level twice.
bool BeginLeavingScene();
void ReloadCurrentScene();  // by build index; by name for a level outside the build list

}  // namespace game
