/*
 * Holds posted tasks under a mutex until runDue() moves the due ones into running_ and calls them
 * with the mutex released. A task can therefore post more work, which lands in entries_ and waits
 * for the next call.
 */
#include "platform/engine/main_queue.h"

#include <algorithm>

namespace engine {

void MainQueue::post(Task task, double dueRealTime) {
  std::lock_guard lock(mutex_);
  entries_.push_back(Entry{dueRealTime, nextSeq_++, std::move(task)});
}

void MainQueue::runDue(double realNow) {
  {
    std::lock_guard lock(mutex_);
    // Set before the early return, so the clock advances even when nothing is queued.
    now_ = realNow;
    if (entries_.empty()) return;
    running_.clear();
    auto due = std::stable_partition(entries_.begin(), entries_.end(),
                                     [&](const Entry& e) { return e.due <= realNow; });
    std::move(entries_.begin(), due, std::back_inserter(running_));
    entries_.erase(entries_.begin(), due);
  }
  // Tasks due at 2.0, 1.0 and 1.0 with seq 0, 1 and 2 run in the order 1, 2, 0.
  std::sort(running_.begin(), running_.end(), [](const Entry& a, const Entry& b) {
    return a.due != b.due ? a.due < b.due : a.seq < b.seq;
  });
  for (Entry& e : running_) e.task();
  running_.clear();
}

double MainQueue::now() const {
  std::lock_guard lock(mutex_);
  return now_;
}

std::size_t MainQueue::pending() const {
  std::lock_guard lock(mutex_);
  return entries_.size();
}

void MainQueue::clear() {
  std::lock_guard lock(mutex_);
  entries_.clear();
}

void MainQueue::restartClock() {
  std::lock_guard lock(mutex_);
  now_ = 0.0;
}

MainQueue& mainQueue() {
  static MainQueue q;
  return q;
}

}  // namespace engine
