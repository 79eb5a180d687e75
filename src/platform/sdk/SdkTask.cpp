/*
 * Implements a task as a handle on shared state: copies of a task see the same completion.
 * Finishing a task hands its continuations to the SDK queue, which later runs them and completes
 * the follow-up tasks.
 */
#include "platform/sdk/SdkTask.h"

#include <cassert>

#include "platform/sdk/SdkQueue.h"

namespace sdk {

struct SdkTask::State {
  SdkQueue* queue = nullptr;
  bool completed = false;
  bool faulted = false;
  std::string failure;
  // Given the task when it completes: a continuation holding the task itself would keep its
  // own state alive, and a task that never completes (the game quits first) would leak.
  std::vector<std::function<void(const SdkTask&)>> continuations;
};

SdkTask::SdkTask(SdkQueue& queue) : state_(std::make_shared<State>()) { state_->queue = &queue; }

bool SdkTask::isCompleted() const { return state_ && state_->completed; }
bool SdkTask::isFaulted() const { return state_ && state_->faulted; }

const std::string& SdkTask::failure() const {
  static const std::string none;
  return state_ ? state_->failure : none;
}

std::function<bool()> SdkTask::doneCheck() const {
  // Captures the state, not the task, so the check stays valid after the task object is gone.
  std::shared_ptr<State> s = state_;
  return [s] { return s && s->completed; };
}

SdkTask SdkTask::continueOnMainThread(std::function<void(const SdkTask&)> next) const {
  if (!state_) return {};
  SdkTask after(*state_->queue);
  auto run = [after, next = std::move(next)](const SdkTask& self) mutable {
    self.state_->queue->post([self, after, next]() mutable {
      // `next` runs after a failure too and can ask isFaulted(); `after` then completes without a
      // failure either way.
      if (next) next(self);
      after.complete();
    });
  };
  if (state_->completed) run(*this);
  else state_->continuations.push_back(std::move(run));
  return after;
}

void SdkTask::complete() { finish(false, {}); }
void SdkTask::fail(const std::string& why) { finish(true, why); }

void SdkTask::finish(bool faulted, const std::string& why) {
  assert(state_ && "an empty task cannot complete");
  // The first result stands: a later complete() or fail() changes nothing.
  if (!state_ || state_->completed) return;
  state_->completed = true;
  state_->faulted = faulted;
  state_->failure = why;
  // Moved out once the result is stored, so the continuations see it and are released after this
  // call.
  auto continuations = std::move(state_->continuations);
  for (auto& c : continuations) c(*this);
}

}  // namespace sdk
