// Delivers SDK callbacks on the main loop, at the start of a frame, never inside the call
// that caused them (as real SDKs do). Callbacks fall due by real time, so they arrive while
// the game is paused. Worker threads (the remote-config fetch) hand results over through
// postFromWorker, the only entry that may be called off the main thread; those run between
// frames, where a record can keep what arrived.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace sdk {

class SdkQueue {
 public:
  using Callback = std::function<void()>;

  // Runs `cb` on the first frame at least `delayRealSeconds` after now (a zero delay: the
  // next frame). Callbacks due on the same frame run in the order they were posted.
  void post(Callback cb, double delayRealSeconds = 0);
  void postFromWorker(Callback cb);

  // Called between frames: runs what worker threads handed over, in the order they did.
  void runWorkerArrivals();
  // Called by the loop with the current real time; runs what is due.
  void runDue(double realNow);
  size_t pending() const;
  void clear();

 private:
  // Frames of a fixed length add up with rounding; a callback due within this is due now.
  static constexpr double kTimeSlack = 1e-6;
  struct Item {
    double due;
    uint64_t order;
    uint64_t postedRound;  // items posted while a round runs wait for the next one
    Callback cb;
  };
  std::vector<Item> items_;
  uint64_t nextOrder_ = 0;
  uint64_t round_ = 0;
  mutable std::mutex workerMutex_;
  std::vector<Callback> fromWorkers_;
};

}  // namespace sdk
