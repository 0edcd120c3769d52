#include "platform/ads_sdk/dispatch.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/engine/log.h"
#include "platform/engine/main_queue.h"

namespace ads_sdk::detail {
namespace {

// Events carry the epoch they were posted in; a reset starts a new one, so the main queue may
// keep stale entries but they run as no-ops.
std::atomic<std::uint64_t> gEpoch{0};

struct Job {
  std::function<void()> run;
  std::function<void()> cancel;  // a job dropped at reset or exit
};

class Worker {
 public:
  Worker() : thread_([this] { loop(); }) {}

  ~Worker() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
    for (Job& job : jobs_) job.cancel();
  }

  Worker(const Worker&) = delete;
  Worker& operator=(const Worker&) = delete;

  void push(Job job) {
    {
      std::lock_guard lock(mutex_);
      jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
  }

 private:
  void loop() {
    for (;;) {
      Job job;
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
        if (stopping_) return;
        job = std::move(jobs_.front());
        jobs_.pop_front();
      }
      job.run();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  bool stopping_ = false;
  std::thread thread_;  // last: starts once the members above exist
};

struct WorkerSlot {
  std::mutex mutex;
  std::unique_ptr<Worker> worker;
};

WorkerSlot& slot() {
  static WorkerSlot s;  // joined at exit by its destructor
  return s;
}

void pushJob(Job job) {
#ifdef __EMSCRIPTEN__
  // No threads in the page: the job runs here on the main loop, so its delivery (a queued event
  // of a later step 1) finds it finished.
  job.run();
  return;
#endif
  WorkerSlot& s = slot();
  std::lock_guard lock(s.mutex);
  if (!s.worker) s.worker = std::make_unique<Worker>();
  s.worker->push(std::move(job));
}

struct Handoff {
  std::mutex mutex;
  std::condition_variable done;
  bool finished = false;
  bool cancelled = false;

  void finish(bool wasCancelled) {
    {
      std::lock_guard lock(mutex);
      finished = true;
      cancelled = wasCancelled;
    }
    done.notify_all();
  }
};

}  // namespace

void postEvent(std::function<void()> event, double dueRealTime) {
  engine::mainQueue().post(
      [epoch = gEpoch.load(), event = std::move(event)] {
        if (epoch == gEpoch.load()) event();
      },
      dueRealTime);
}

void runThenDeliver(std::function<void()> work, std::function<void()> deliver, double dueRealTime) {
  auto handoff = std::make_shared<Handoff>();
  postEvent(
      [handoff, deliver = std::move(deliver)] {
        {
          // The worker is done long before any realistic latency; this only waits when a frame
          // reaches the due time within microseconds of the request.
          std::unique_lock lock(handoff->mutex);
          handoff->done.wait(lock, [&] { return handoff->finished; });
          if (handoff->cancelled) return;
        }
        deliver();
      },
      dueRealTime);
  pushJob(Job{[handoff, work = std::move(work)] {
                try {
                  work();
                } catch (const std::exception& e) {
                  engine::log(std::string("ads_sdk: worker job failed: ") + e.what());
                } catch (...) {
                  engine::log("ads_sdk: worker job failed");
                }
                handoff->finish(false);
              },
              [handoff] { handoff->finish(true); }});
}

void resetDispatch() {
  gEpoch.fetch_add(1);
  std::unique_ptr<Worker> old;
  {
    WorkerSlot& s = slot();
    std::lock_guard lock(s.mutex);
    old = std::move(s.worker);
  }
  old.reset();  // joins outside the slot lock
}

}  // namespace ads_sdk::detail
