#pragma once
// What every simulated ad shares: its ad unit id, the load cycle and the four common events.
// Main thread only; every event reaches its listeners through the main queue.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/ads_sdk/ad_request.h"
#include "platform/ads_sdk/ad_types.h"
#include "platform/ads_sdk/event.h"

namespace ads_sdk {

struct ShowOutcome;
struct LoadOutcome;

class AdBase : public std::enable_shared_from_this<AdBase> {
 public:
  virtual ~AdBase() = default;
  AdBase(const AdBase&) = delete;
  AdBase& operator=(const AdBase&) = delete;

  Event<EventArgs> onLoaded;
  Event<AdFailedToLoadArgs> onFailedToLoad;
  Event<EventArgs> onOpening;
  Event<EventArgs> onClosed;

  // The result arrives after the simulated latency; a pending load keeps the ad alive.
  void load(const AdRequest& request);
  bool isLoaded() const { return loaded_; }  // after a successful load, until shown or released
  const std::string& adUnitId() const { return adUnitId_; }
  AdKind kind() const { return kind_; }

 protected:
  AdBase(AdKind kind, std::string adUnitId);

  void deliver(std::function<void()> event);  // via the main queue; dropped once released
  // Shows it full screen (opening now, `onEnd` when it closes); false when another ad is up.
  bool present(double length, const ShowOutcome& outcome, std::function<void(bool)> onEnd);
  void markReleased();
  bool released() const { return released_; }
  void useUp() { loaded_ = false; }
  void traceEvent(std::string_view what) const;
  void* sender() { return dynamic_cast<void*>(this); }  // the ad as its own class

 private:
  void applyLoad(const LoadOutcome& outcome);

  AdKind kind_;
  std::string adUnitId_;
  bool loaded_ = false;
  bool released_ = false;
};

}  // namespace ads_sdk
