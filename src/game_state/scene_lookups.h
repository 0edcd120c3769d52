#pragma once
// Small lookups the screens and the level behaviours share: named sounds, showing and hiding
// referenced objects, leaving or reloading the scene. Each is skipped quietly when the scene has
// no such thing, as every level step is.
#include <string_view>

#include "platform/engine/handle.h"
#include "platform/engine/object.h"

namespace game {

void PlaySoundOf(std::string_view objectName);  // the AudioSource on that shown object
void StopSoundOf(std::string_view objectName);
void PlayClickSound();  // the scene object "buttonclick"

void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown);  // null: nothing

// The first leave of a level scene wins: true once per scene, so two buttons pressed in one frame
// cannot request two scene loads or pay for the next level twice.
bool BeginLeavingScene();
void ReloadCurrentScene();  // by build index; by name for a level outside the build list

}  // namespace game
