#include "platform/sdk/SdkQueue.h"

#include <algorithm>

#include "platform/engine/Engine.h"

namespace sdk {

namespace {
double realNow() { return eng::Engine::exists() ? eng::gameTime().real : 0.0; }
}  // namespace

void SdkQueue::post(Callback cb, double delayRealSeconds) {
  if (!(delayRealSeconds >= 0)) delayRealSeconds = 0;
  items_.push_back({realNow() + delayRealSeconds, nextOrder_++, round_, std::move(cb)});
}

void SdkQueue::postFromWorker(Callback cb) {
  std::lock_guard lock(workerMutex_);
  fromWorkers_.push_back(std::move(cb));
}

// Runs what fell due before this round began; what a callback posts waits for a later round,
// so nothing is delivered inside the call that asked for it.
void SdkQueue::runWorkerArrivals() {
  std::vector<Callback> arrived;
  {
    std::lock_guard lock(workerMutex_);
    arrived.swap(fromWorkers_);
  }
  for (Callback& cb : arrived) cb();
}

void SdkQueue::runDue(double now) {
  const uint64_t round = round_++;
  std::vector<Item> due;
  for (auto it = items_.begin(); it != items_.end();) {
    if (it->postedRound <= round && it->due <= now + kTimeSlack) {
      due.push_back(std::move(*it));
      it = items_.erase(it);
    } else {
      ++it;
    }
  }
  std::sort(due.begin(), due.end(), [](const Item& a, const Item& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
  for (Item& item : due) item.cb();
}

size_t SdkQueue::pending() const {
  std::lock_guard lock(workerMutex_);
  return items_.size() + fromWorkers_.size();
}

void SdkQueue::clear() {
  std::lock_guard lock(workerMutex_);
  items_.clear();
  fromWorkers_.clear();
}

}  // namespace sdk
