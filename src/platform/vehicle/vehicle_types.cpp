/*
 * Registers the vehicle components with the engine's type registry, tying text names to member
 * pointers. One call to registerTypes() covers them all; two of the types describe themselves
 * through their own describe().
 */
#include "platform/vehicle/vehicle_types.h"
#include "platform/vehicle/wheel_visuals.h"

#include "platform/engine/object.h"
#include "platform/engine/type_registry.h"
#include "platform/vehicle/follow_camera.h"
#include "platform/vehicle/joystick.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_input_base.h"
#include "platform/vehicle/vehicle_manager.h"
#include "platform/vehicle/walking_character.h"

namespace vehicle {

// The strings are independent of the C++ names, so a member can be renamed while its registered
// name stays the same.
void registerTypes() {
  using VC = VehicleController;
  // Fields are plain data members, ops are methods called by name. Traction control and the
  // current speed limit are private running state, so they are offered as ops and not as fields.
  engine::describeType<VC>("VehicleController")
      .field("maxMotorForce", &VC::maxMotorForce)
      .field("maxBrakeForce", &VC::maxBrakeForce)
      .field("maxSteerAngle", &VC::maxSteerAngle)
      .field("steerSpeed", &VC::steerSpeed)
      .field("topSpeed", &VC::topSpeed)
      .field("reverseTopSpeed", &VC::reverseTopSpeed)
      .field("wheelHalfTrack", &VC::wheelHalfTrack)
      .field("wheelRadius", &VC::wheelRadius)
      .field("suspensionRest", &VC::suspensionRest)
      .field("continuousForwardReverse", &VC::continuousForwardReverse)
      .field("suspensionStiffness", &VC::suspensionStiffness)
      .field("suspensionCompression", &VC::suspensionCompression)
      .field("suspensionRelaxation", &VC::suspensionRelaxation)
      .field("suspensionTravel", &VC::suspensionTravel)
      .field("maxSuspensionForce", &VC::maxSuspensionForce)
      .field("frictionSlip", &VC::frictionSlip)
      .field("rollInfluence", &VC::rollInfluence)
      .field("driftRearGrip", &VC::driftRearGrip)
      .op("RequestReset", &VC::requestReset)
      .op("SetTractionControl", &VC::setTractionControl)
      .op("SetSpeedLimit", &VC::setSpeedLimit);
  engine::describeType<WheelVisuals>("WheelVisuals").field("wheels", &WheelVisuals::wheels);
  // Has no fields of its own, and cannot be created itself because handOver() is pure virtual;
  // derived classes supply the driving.
  engine::describeType<VehicleInputBase>("VehicleInputBase");
  engine::describeType<VehicleManager>("VehicleManager")
      .field("vehicles", &VehicleManager::vehicles);
  engine::describeType<FollowCamera>("FollowCamera")
      .field("target", &FollowCamera::target)
      .field("distance", &FollowCamera::distance)
      .field("height", &FollowCamera::height)
      .field("heightDamping", &FollowCamera::heightDamping)
      .field("rotationDamping", &FollowCamera::rotationDamping)
      .field("followVelocity", &FollowCamera::followVelocity)
      .op("Snap", &FollowCamera::snap);
  // These two keep their descriptions in their own classes, so a new field there is registered in
  // describe() and not here.
  Joystick::describe();
  WalkingCharacter::describe();
}

}  // namespace vehicle
