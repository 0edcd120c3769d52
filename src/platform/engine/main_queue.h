#pragma once
// Work handed from other threads (the ads SDK's workers, the settings writer) to the main loop.
// Tasks run on the main thread at step 1 of a frame, in order of due time, then of posting.
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainQueue {
 public:
  using Task = std::function<void()>;

  // Thread-safe. The task runs on the first frame whose real clock has reached `dueRealTime`
  // (seconds of clamped real frame time since start; 0 means the next frame).
  void post(Task task, double dueRealTime = 0.0);

  // Main thread only: advances the queue's clock and runs every task due by then. Tasks posted
  // while running wait for the next call, so a task that re-posts itself cannot spin.
  void runDue(double realNow);

  double now() const;  // the real clock as of the last runDue; thread-safe
  std::size_t pending() const;
  void clear();         // drops every pending task (a test or a shutdown)
  void restartClock();  // a new engine's clock starts at 0 again

 private:
  struct Entry {
    double due;
    std::uint64_t seq;
    Task task;
  };
  mutable std::mutex mutex_;
  std::vector<Entry> entries_;
  std::vector<Entry> running_;
  std::uint64_t nextSeq_ = 0;
  double now_ = 0.0;
};

MainQueue& mainQueue();  // the process's queue

}  // namespace engine
