#pragma once
// Inside the SDK stand-in: what the ad classes take from the simulation.
#include <string>

#include "platform/ads_sdk/simulation.h"

namespace ads_sdk::detail {

// Everything a load needs, fixed on the caller's thread when it is made.
struct LoadTicket {
  AdKind kind;
  std::string adUnitId;
  AdRequest request;
  Simulation::LoadScript script;
  double fillRate;
  double fillDraw;   // 0..1, from the seeded generator in request order
  double errorDraw;  // 0..1, picks the failure text
  double dueRealTime;
};

LoadTicket beginLoad(AdKind kind, const std::string& adUnitId, const AdRequest& request);
LoadOutcome decideLoad(const LoadTicket& ticket);  // on the worker
ShowOutcome decideShow(AdKind kind, const std::string& adUnitId);
SimulationConfig currentConfig();

}  // namespace ads_sdk::detail
