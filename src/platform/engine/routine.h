#pragma once
// Step-wise routines: C++20 coroutines owned by a behaviour and resumed in one place of the frame.
//
//   engine::Routine Blink() {
//     co_await engine::waitSeconds(0.5f);   // game time: stands still while the time scale is 0
//     co_await engine::nextFrame();         // the next frame's routine pass
//     co_await engine::waitRealSeconds(1);  // real time, whatever the time scale
//     co_await engine::waitUntil([&] { return done; });  // checked once a frame
//   }
//   startRoutine(Blink());
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

struct RoutineWait {
  enum class Kind { None, GameTime, RealTime, Frame, Until };
  Kind kind = Kind::None;
  double until = 0.0;       // GameTime, RealTime: the clock value to reach
  std::uint64_t frame = 0;  // Frame: resume on a frame after this one
  std::function<bool()> condition;
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~Routine() { reset(); }

  Handle release() { return std::exchange(handle_, {}); }
  explicit operator bool() const { return static_cast<bool>(handle_); }

 private:
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

namespace detail {
double routineGameTime();
double routineRealTime();
std::uint64_t routineFrame();

struct WaitAwaiter {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) { h.promise().wait = std::move(wait); }
  void await_resume() const noexcept {}
};
}  // namespace detail

inline detail::WaitAwaiter waitSeconds(double seconds) {
  return {{RoutineWait::Kind::GameTime, detail::routineGameTime() + seconds, 0, {}}};
}
inline detail::WaitAwaiter waitRealSeconds(double seconds) {
  return {{RoutineWait::Kind::RealTime, detail::routineRealTime() + seconds, 0, {}}};
}
inline detail::WaitAwaiter nextFrame() {
  return {{RoutineWait::Kind::Frame, 0.0, detail::routineFrame(), {}}};
}
inline detail::WaitAwaiter waitUntil(std::function<bool()> condition) {
  return {{RoutineWait::Kind::Until, 0.0, 0, std::move(condition)}};
}

}  // namespace engine
