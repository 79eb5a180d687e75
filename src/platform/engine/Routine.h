// Timed sequences as C++20 coroutines. A routine runs on a component: it starts at once,
// runs to its first wait, and ends when its steps end or when its component is destroyed.
//
//   eng::Routine LevelManager::clearWaitForCongrats() {
//     co_await eng::seconds(3);  // game time: stands still while the time scale is 0
//     ...
//   }
//   startRoutine(clearWaitForCongrats());
#pragma once

#include <coroutine>
#include <functional>
#include <string>
#include <utility>

namespace eng {

class Component;

struct RoutineWait {
  enum class Kind { None, GameTime, RealTime, NextFrame, EndOfFrame, Until };
  Kind kind = Kind::None;
  double until = 0;      // game or real time at which to go on
  uint64_t frame = 0;    // frame in which the wait began
  std::function<bool()> ready;
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      reset();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { reset(); }

  Handle release() { return std::exchange(h_, {}); }
  bool valid() const { return static_cast<bool>(h_); }

 private:
  void reset() {
    if (h_) h_.destroy();
    h_ = {};
  }
  Handle h_;
};

// Awaitables. Each records its wait in the routine's promise; the engine's scheduler resumes it.
struct WaitAwaiter {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

WaitAwaiter seconds(double s);      // game time
WaitAwaiter realSeconds(double s);  // real time, unaffected by the time scale
WaitAwaiter nextFrame();
WaitAwaiter endOfFrame();
WaitAwaiter until(std::function<bool()> ready);  // e.g. an asynchronous request completing

// Starts a routine on a component (defined by the engine). The name lets it be stopped by name.
void startRoutineOn(Component& owner, Routine r, const std::string& name = {});

}  // namespace eng
