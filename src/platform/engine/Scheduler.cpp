/*
 * Drives coroutine routines and name-based delayed calls for components, each entry holding its
 * owner's life token so that work for a dead owner is dropped. A routine runs to its first wait
 * inside start, and later passes of runDue resume it once waitOver accepts the stored wait.
 * Stopping only marks entries; sweep destroys and erases them, and it is held back while running_
 * is set, so indices stay valid during a pass. Delayed calls are likewise marked cancelled and
 * erased at the end of runInvokes.
 */
#include "platform/engine/Scheduler.h"

#include <algorithm>

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/Reflection.h"

namespace eng {

namespace {
constexpr double kEps = 1e-9;

// Each kind of wait belongs to one pass: EndOfFrame ends only in the end-of-frame pass, the others
// only outside it. A NextFrame wait holding frame 10 is over from frame 11. kEps lets a time that
// falls short of the deadline by rounding alone still count as reached.
bool waitOver(const RoutineWait& w, const TimeState& t, bool endOfFrame) {
  using K = RoutineWait::Kind;
  switch (w.kind) {
    case K::None: return !endOfFrame;
    case K::GameTime: return !endOfFrame && t.game + kEps >= w.until;
    case K::RealTime: return !endOfFrame && t.real + kEps >= w.until;
    case K::NextFrame: return !endOfFrame && t.frame > w.frame;
    case K::EndOfFrame: return endOfFrame;
    case K::Until: return !endOfFrame && w.ready && w.ready();
  }
  return false;
}
}  // namespace

Scheduler::~Scheduler() { clear(); }

void Scheduler::clear() {
  for (auto& e : routines_)
    if (e.handle) e.handle.destroy();
  routines_.clear();
  invokes_.clear();
}

void Scheduler::start(Component& owner, Routine r, const std::string& name) {
  Routine::Handle h = r.release();
  if (!h) return;
  routines_.push_back(Entry{h, &owner, owner.lifeToken(), name});
  size_t index = routines_.size() - 1;
  // The first step runs at once, up to the first wait. While it runs, a stop only marks, so a
  // routine that stops itself is not destroyed under its own feet.
  bool wasRunning = running_;
  running_ = true;
  if (!resume(routines_[index])) dirty_ = true;
  running_ = wasRunning;
  if (!running_) sweep();
}

bool Scheduler::resume(Entry& e) {
  Routine::Handle h = e.handle;
  h.resume();  // may start other routines: `e` may move, so only `h` is used below
  if (h.done()) {
    // Starting other routines may have reallocated the vector, so the entry is found again by its
    // handle.
    for (auto& x : routines_)
      if (x.handle == h) {
        x.handle.destroy();
        x.handle = {};
        x.stopped = true;
      }
    return false;
  }
  return true;
}

void Scheduler::stop(const Component& owner, const std::string& name) {
  // An empty name matches nothing here, so unnamed routines end early only through stopAll,
  // whereas cancelInvoke takes an empty name as all of the owner's calls.
  for (auto& e : routines_)
    if (e.owner == &owner && e.name == name && !name.empty()) {
      e.stopped = true;
      dirty_ = true;
    }
  if (!running_) sweep();
}

void Scheduler::stopAll(const Component& owner) {
  for (auto& e : routines_)
    if (e.owner == &owner) {
      e.stopped = true;
      dirty_ = true;
    }
  for (auto& i : invokes_)
    if (i.owner == &owner) i.cancelled = true;
  if (!running_) sweep();
}

void Scheduler::runDue(const TimeState& t, bool endOfFrame) {
  running_ = true;
  // Routines started during the pass land beyond n; start has already run their first step, so
  // they wait for the next pass.
  const size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    Entry& e = routines_[i];
    if (e.stopped || !e.handle) continue;
    if (e.life.expired()) {
      e.stopped = true;
      dirty_ = true;
      continue;
    }
    if (!waitOver(e.handle.promise().wait, t, endOfFrame)) continue;
    // Cleared before resuming, because clearing afterwards would wipe the wait the routine has
    // just set.
    e.handle.promise().wait = {};
    if (!resume(routines_[i])) dirty_ = true;
  }
  running_ = false;
  sweep();
}

void Scheduler::sweep() {
  if (!dirty_) return;
  for (auto& e : routines_)
    if (e.stopped && e.handle) {
      e.handle.destroy();
      e.handle = {};
    }
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const Entry& e) { return !e.handle; }),
                  routines_.end());
  dirty_ = false;
}

void Scheduler::invoke(Component& owner, const std::string& name, double dueGameTime, double repeatRate) {
  invokes_.push_back(Invoke{&owner, &owner, owner.lifeToken(), name, dueGameTime, repeatRate});
}

void Scheduler::cancelInvoke(const Component& owner, const std::string& name) {
  for (auto& i : invokes_)
    if (i.owner == &owner && (name.empty() || i.name == name)) i.cancelled = true;
}

bool Scheduler::isInvoking(const Component& owner, const std::string& name) const {
  return std::any_of(invokes_.begin(), invokes_.end(), [&](const Invoke& i) {
    return i.owner == &owner && !i.cancelled && !i.life.expired() && (name.empty() || i.name == name);
  });
}

void Scheduler::runInvokes(const TimeState& t) {
  const size_t n = invokes_.size();
  for (size_t k = 0; k < n; ++k) {
    if (invokes_[k].cancelled || invokes_[k].life.expired()) {
      invokes_[k].cancelled = true;
      continue;
    }
    if (t.game + kEps < invokes_[k].due) continue;
    // Copied out because the call may add invokes and reallocate the vector.
    Component* c = invokes_[k].mutableOwner;
    std::string name = invokes_[k].name;
    // Settled before the call, so the operation can cancel its own repetition. One call is made
    // per pass: with due 1.0 and rate 0.5 at time 2.2, due becomes 1.5 and the next pass calls
    // again. A rate of zero also means once.
    if (invokes_[k].rate > 0) invokes_[k].due += invokes_[k].rate;
    else invokes_[k].cancelled = true;
    const TypeInfo* type = Reflection::of(*c);
    const OpInfo* op = type ? type->op(name) : nullptr;
    if (!op || !op->params.empty()) {
      Log::error("Trying to invoke " + (type ? type->name : std::string("a component")) + "." + name +
                 ": no such operation without arguments");
      continue;
    }
    op->call(c, {});
  }
  invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(), [](const Invoke& i) { return i.cancelled; }),
                 invokes_.end());
}

}  // namespace eng
