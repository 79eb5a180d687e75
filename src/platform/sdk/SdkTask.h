// An asynchronous SDK operation's result: completed (with success or failure) or not yet.
// Continuations run on the main loop through the SDK queue, on a frame after completion.
// A routine waits for one with `co_await eng::until(task.doneCheck())`.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace sdk {

class SdkQueue;

class SdkTask {
 public:
  SdkTask() = default;  // an empty task: never completes
  explicit SdkTask(SdkQueue& queue);

  bool isCompleted() const;
  bool isFaulted() const;  // completed with a failure
  const std::string& failure() const;

  // Runs `next` on the main loop once the task has completed (a later frame, also when it has
  // completed already). Returns the task that completes after `next` has run.
  SdkTask continueOnMainThread(std::function<void(const SdkTask&)> next) const;
  std::function<bool()> doneCheck() const;

  // For the SDK that owns the operation (main thread).
  void complete();
  void fail(const std::string& why);

 private:
  struct State;
  void finish(bool faulted, const std::string& why);
  std::shared_ptr<State> state_;
};

}  // namespace sdk
