#pragma once
// Inside the SDK stand-in: its one worker thread (the "network") and the hand-over of its events
// to the main loop.
#include <functional>

namespace ads_sdk::detail {

// Posts an SDK event to the main queue; it does nothing if Simulation::reset runs before it.
void postEvent(std::function<void()> event, double dueRealTime);

// Runs `work` on the worker (FIFO) and `deliver` on the main queue at `dueRealTime`, after `work`
// has finished. The main queue entry is made now, so when and in which order results arrive
// depends on the main queue clock only, never on thread timing.
void runThenDeliver(std::function<void()> work, std::function<void()> deliver, double dueRealTime);

// Drops pending jobs and events and joins the worker; the next job starts a fresh one.
void resetDispatch();

}  // namespace ads_sdk::detail
