#pragma once
// Steps the boarding, exit, parking and traffic-stop behaviours share.
#include "platform/engine/handle.h"

namespace engine {
class SceneObject;
}

namespace game {

// Points the vehicle camera at `target` (null: it keeps its target) and sets how it aims.
void FollowWith(engine::SceneObject* target, bool followVelocity);
void SetFollowVelocity(bool on);  // the vehicle camera's smooth-follow aim
void ShowDrivingControls();       // the scene's gameplay controller, when there is one
void HideDrivingControls();
void CompleteLevel();  // ShowGameComplete of the scene's gameplay controller
// Switches on every animator on that object (its animation starts).
void StartAnimatorsOf(engine::SceneObject& object);

}  // namespace game
