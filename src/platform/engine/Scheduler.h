// Runs routines and delayed calls by name on behalf of their components.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace eng {

class Component;
struct TimeState;

class Scheduler {
 public:
  ~Scheduler();
  void start(Component& owner, Routine r, const std::string& name);
  void stop(const Component& owner, const std::string& name);
  void stopAll(const Component& owner);

  void invoke(Component& owner, const std::string& name, double dueGameTime, double repeatRate);
  void cancelInvoke(const Component& owner, const std::string& name);
  bool isInvoking(const Component& owner, const std::string& name) const;

  // Resumes the routines whose waits are over; end-of-frame waits only when asked for.
  void runDue(const TimeState& t, bool endOfFrame);
  void runInvokes(const TimeState& t);
  size_t routineCount() const { return routines_.size(); }
  void clear();

 private:
  struct Entry {
    Routine::Handle handle;
    const Component* owner;
    std::weak_ptr<LifeToken> life;
    std::string name;
    bool stopped = false;
  };
  struct Invoke {
    const Component* owner;
    Component* mutableOwner;
    std::weak_ptr<LifeToken> life;
    std::string name;
    double due;
    double rate;  // < 0: once
    bool cancelled = false;
  };
  bool resume(Entry& e);  // false when the routine has ended
  void sweep();

  std::vector<Entry> routines_;
  std::vector<Invoke> invokes_;
  bool running_ = false;
  bool dirty_ = false;
};

}  // namespace eng
