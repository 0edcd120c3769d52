#pragma once
// Describes the vehicle components for scene files.
namespace vehicle {

void registerTypes();

}  // namespace vehicle
