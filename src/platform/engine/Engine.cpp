/*
 * Drives the main loop and the component lifecycle. Activation runs created and shown, then queues
 * the component for firstFrame, and only after that does it join the three per-frame hook lists.
 * Hooks may hide, destroy or build things at any moment, so loops go by index, state is read again
 * after a hook, hidden components leave holes in the lists, and freeing waits until the frame's
 * end. Game time is capped and scaled real time, and physics consumes it in fixed steps.
 */
#include "platform/engine/Engine.h"

#include <algorithm>
#include <cassert>
#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/RecordTap.h"
#include "platform/engine/WallClock.h"
#include "platform/engine/ui/UiSystem.h"

namespace eng {

namespace {
Engine* g_current = nullptr;
constexpr int kMaxPhysicsStepsPerFrame = 17;  // enough for a frame at the delta cap
// Absorbs rounding in the accumulated time, so a step that is due does not slip to the next frame.
constexpr double kTimeEpsilon = 1e-9;
constexpr uint8_t kHookBit[Component::kHookLists] = {Component::kFrameHook, Component::kLateFrameHook,
                                                     Component::kPhysicsHook};

template <typename F>
void forSubtree(Object& o, const F& f) {
  f(o);
  for (size_t i = 0; i < o.children().size(); ++i) forSubtree(*o.children()[i], f);
}
}  // namespace

// Engines nest: the newest becomes current, and its destructor restores the one before. The
// interface system is added first, so it comes first in each systems loop.
Engine::Engine() : ui_(std::make_unique<UiSystem>()), previous_(g_current) {
  g_current = this;
  device.systemMemoryMB = DeviceState::readSystemMemoryMB();
  addSystem(ui_.get());
}

Engine::~Engine() {
  // Hidden hooks run here while the scheduler, the systems and the current-engine pointer still
  // work. The owned systems go after the scenes, because scene objects may still use them.
  for (Object* r : scenes_.allRoots()) destroyNow(*r);
  scheduler_.clear();
  scenes_.clearAll();
  removedComponents_.clear();
  systems_.clear();
  ownedSystems_.clear();
  g_current = previous_;
}

Engine& Engine::current() {
  assert(g_current && "no engine exists");
  return *g_current;
}

bool Engine::exists() { return g_current != nullptr; }

void Engine::setTimeScale(float s) {
  // Written as a negation so that NaN is refused along with negative values.
  if (!(s >= 0)) {
    Log::error("Time scale must be zero or positive; keeping " + std::to_string(time_.scale));
    return;
  }
  time_.scale = s;
}

void Engine::addSystem(EngineSystem* s) {
  if (std::find(systems_.begin(), systems_.end(), s) == systems_.end()) systems_.push_back(s);
}

void Engine::removeSystem(EngineSystem* s) { systems_.erase(std::remove(systems_.begin(), systems_.end(), s), systems_.end()); }

EngineSystem& Engine::adoptSystem(std::unique_ptr<EngineSystem> s) {
  EngineSystem& ref = *s;
  ownedSystems_.push_back(std::move(s));
  addSystem(&ref);
  return ref;
}

// ---------------------------------------------------------------------------------------------
// Main loop

void Engine::frame(double realDt) {
  // Negative and NaN lengths both become zero.
  if (!(realDt >= 0)) realDt = 0;
  for (auto* s : systems_) s->betweenFrames();
  // The wall clock is read once a frame, so a replay can give every frame the same date.
  if (!replaying()) WallClock::sampleSystemClock();
  if (RecordTap* tap = recordingTap()) tap->frameStarts(realDt, WallClock::sampledMicros());
  insideFrame_ = true;
  ++time_.frame;
  time_.realDelta = static_cast<float>(realDt);
  time_.real += realDt;
  // The cap applies before the scale, and only to game time. A 0.5 s frame at scale 2 adds 0.5 to
  // real time but 2/3 to game time.
  time_.delta = std::min(static_cast<float>(realDt), kMaxDelta) * time_.scale;
  time_.game += time_.delta;

  input.beginFrame();
  for (auto* s : systems_) s->beforeFrame();
  runStarts();
  runPhysicsSteps();
  runHookList(0);
  scheduler_.runDue(time_, false);
  scheduler_.runInvokes(time_);
  runHookList(1);
  for (auto* s : systems_) s->afterLateFrame();
  rendering_ = true;
  for (auto* s : systems_) s->render();
  rendering_ = false;
  scheduler_.runDue(time_, true);
  // Queued objects are freed before a pending load is applied, while their scenes still exist.
  processDestroyQueue();
  if (scenes_.loadPending()) {
    scenes_.applyPending();
    for (auto* s : systems_) s->sceneUnloaded();
  }
  insideFrame_ = false;
  if (RecordTap* tap = recordingTap()) tap->frameEnded();
}

void Engine::runFrames(int n, double realDt) {
  // A quit request stops further frames, but the frame that raised it runs to its end.
  for (int i = 0; i < n && !app.quitRequested; ++i) frame(realDt);
}

// Takes whole fixed steps out of the accumulated game time and carries the rest over. Starting
// from zero, a 0.05 s frame runs two steps and leaves 0.01 for the next. During a step, time_
// shows physics time and the fixed delta, so hooks read step time; the frame's values are put back
// afterwards.
void Engine::runPhysicsSteps() {
  if (time_.scale <= 0) return;
  physicsAccumulator_ += time_.delta;
  const double fixed = time_.fixedDelta;
  int steps = 0;
  const double frameGame = time_.game;
  const float frameDelta = time_.delta;
  while (physicsAccumulator_ + kTimeEpsilon >= fixed && steps < kMaxPhysicsStepsPerFrame) {
    physicsAccumulator_ -= fixed;
    time_.physicsTime += fixed;
    ++time_.physicsSteps;
    ++steps;
    time_.inPhysicsStep = true;
    time_.game = time_.physicsTime;
    time_.delta = time_.fixedDelta;
    runHookList(2);
    for (auto* s : systems_) s->physicsStep(time_.fixedDelta);
    time_.inPhysicsStep = false;
  }
  // A frame longer than the cap allows drops the rest instead of catching up forever.
  if (steps == kMaxPhysicsStepsPerFrame && physicsAccumulator_ >= fixed) physicsAccumulator_ = 0;
  time_.game = frameGame;
  time_.delta = frameDelta;
}

void Engine::runStarts() {
  // Starts may show further objects; their starts run in the same pass.
  for (size_t i = 0; i < pendingStarts_.size(); ++i) {
    Component* c = pendingStarts_[i].get();
    if (!c) continue;
    // Cleared before the checks, so a component hidden before its start can queue again when it is
    // next shown.
    c->startQueued_ = false;
    if (!c->live_ || c->started_) continue;
    c->started_ = true;
    c->firstFrame();
    if (!c->live_) continue;
    for (int l = 0; l < Component::kHookLists; ++l) {
      // A slot may already be taken: if firstFrame hid and reshown the component, show() has
      // registered it, since started_ was set before the call.
      if ((c->unusedHooks_ & kHookBit[l]) || c->hookSlot_[l] >= 0) continue;
      c->hookSlot_[l] = static_cast<int>(hooks_[l].size());
      hooks_[l].push_back(c);
    }
  }
  pendingStarts_.clear();
}

template <int L>
void Engine::runHooks() {
  auto& list = hooks_[L];
  // The length is fixed up front, so components registered during this pass wait for the next one.
  const size_t n = list.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    if (!c) continue;
    if constexpr (L == 0) c->frame();
    else if constexpr (L == 1) c->lateFrame();
    else c->physicsStep();
    // The bit is set once the base version has run. The slot is compared again because the hook
    // may have hidden the component, which empties the slot.
    if ((c->unusedHooks_ & kHookBit[L]) && list[i] == c) {
      list[i] = nullptr;
      c->hookSlot_[L] = -1;
      hookHoles_[L] = true;
    }
  }
  // Holes are closed only after the loop, as moving entries during it would skip or repeat
  // components.
  if (hookHoles_[L]) compactHookList(L);
}

void Engine::runHookList(int l) {
  // One loop per list, so the call in it is the list's own.
  if (l == 0) runHooks<0>();
  else if (l == 1) runHooks<1>();
  else runHooks<2>();
}

// Closes the holes while keeping call order, and updates each moved component's slot, which hide()
// uses as an index.
void Engine::compactHookList(int l) {
  auto& list = hooks_[l];
  size_t w = 0;
  for (size_t r = 0; r < list.size(); ++r) {
    if (!list[r]) continue;
    list[w] = list[r];
    list[w]->hookSlot_[l] = static_cast<int>(w);
    ++w;
  }
  list.resize(w);
  hookHoles_[l] = false;
}

size_t Engine::liveHookCount(int l) const {
  return static_cast<size_t>(std::count_if(hooks_[l].begin(), hooks_[l].end(), [](Component* c) { return c != nullptr; }));
}

// ---------------------------------------------------------------------------------------------
// Lifecycle

void Engine::holdLifecycle() { ++hold_; }

void Engine::releaseLifecycle() {
  // Holds nest, and only the last release activates. An object may be listed more than once, which
  // is harmless because activateTree checks awoken_ and live_.
  if (hold_ == 0) return;
  if (--hold_ > 0) return;
  // Objects built meanwhile, in the order they were made; hooks may build more.
  for (size_t i = 0; i < pendingActivation_.size(); ++i) {
    Object* o = pendingActivation_[i].get();
    if (o && o->activeInHierarchy_ && !o->destroyPending_) activateTree(*o);
  }
  pendingActivation_.clear();
}

void Engine::objectActivated(Object& o) {
  // The whole subtree's flags are refreshed before any hook runs, parents first, since each object
  // reads its parent's flag.
  forSubtree(o, [](Object& x) {
    bool parentActive = x.parent_ ? x.parent_->activeInHierarchy_ : true;
    x.refreshActive(parentActive);
  });
  if (hold_ > 0) {
    pendingActivation_.emplace_back(&o);
    return;
  }
  activateTree(o);
}

void Engine::activateTree(Object& o) {
  if (!o.activeInHierarchy_ || o.destroyPending_) return;
  for (size_t i = 0; i < o.components_.size(); ++i) {
    Component* c = o.components_[i].get();
    // An earlier component's hook may have deactivated or destroyed the object, so the walk checks
    // before each component.
    if (!o.activeInHierarchy_) return;
    if (!c->awoken_) {
      c->awoken_ = true;
      c->created();
    }
    // A disabled component gets created but not shown.
    if (c->enabled_ && !c->live_ && o.activeInHierarchy_) show(*c);
  }
  for (size_t i = 0; i < o.children_.size(); ++i) activateTree(*o.children_[i]);
}

// Works in three passes: collect the live components, children first; clear the active flag on the
// whole subtree; then hide. Every hidden hook thus finds its object already inactive.
void Engine::objectDeactivated(Object& o) {
  std::vector<Component*> live;
  std::function<void(Object&)> collect = [&](Object& x) {
    for (size_t i = x.children_.size(); i-- > 0;) collect(*x.children_[i]);
    for (auto& c : x.components_)
      if (c->live_) live.push_back(c.get());
  };
  collect(o);
  forSubtree(o, [](Object& x) { x.activeInHierarchy_ = false; });
  for (Component* c : live)
    if (c->live_) hide(*c);
}

void Engine::componentAttached(Component& c) {
  Object& o = *c.owner_;
  if (!o.activeInHierarchy_) return;
  if (hold_ > 0) {
    pendingActivation_.emplace_back(&o);
    return;
  }
  c.awoken_ = true;
  c.created();
  if (c.enabled_ && !c.live_ && o.activeInHierarchy_) show(c);
}

void Engine::componentEnabledChanged(Component& c) {
  bool want = c.enabled_ && c.owner_ && c.owner_->activeInHierarchy_ && !c.owner_->destroyPending_;
  if (hold_ > 0 && want && !c.awoken_) return;  // the hold's release shows it
  if (want && !c.live_) {
    // This happens when a component is enabled before the activation walk reaches it, for example
    // from a sibling's created hook. The walk then finds awoken_ set and does not call created
    // twice.
    if (!c.awoken_) {
      c.awoken_ = true;
      c.created();
    }
    if (c.enabled_ && !c.live_) show(c);
  } else if (!want && c.live_) {
    hide(c);
  }
}

void Engine::show(Component& c) {
  // Set before the hook, so that a component disabling itself in shown() is hidden properly; the
  // check after the hook then stops it from being registered.
  c.live_ = true;
  c.shown();
  if (!c.live_) return;
  // A component that has had its first frame rejoins the lists directly; otherwise it waits for
  // runStarts. The slot check prevents a double entry.
  if (c.started_) {
    for (int l = 0; l < Component::kHookLists; ++l) {
      if ((c.unusedHooks_ & kHookBit[l]) || c.hookSlot_[l] >= 0) continue;
      c.hookSlot_[l] = static_cast<int>(hooks_[l].size());
      hooks_[l].push_back(&c);
    }
  } else if (!c.startQueued_) {
    c.startQueued_ = true;
    pendingStarts_.emplace_back(&c);
  }
}

void Engine::hide(Component& c) {
  c.live_ = false;
  for (int l = 0; l < Component::kHookLists; ++l) {
    if (c.hookSlot_[l] < 0) continue;
    // The slot is emptied rather than erased, because a hook loop may be walking this list and
    // other components hold indices into it.
    hooks_[l][c.hookSlot_[l]] = nullptr;
    c.hookSlot_[l] = -1;
    hookHoles_[l] = true;
  }
  c.hidden();
}

// ---------------------------------------------------------------------------------------------
// Destruction

void Engine::queueDestroy(Object& o) {
  // Hooks and routines end at once, while the memory stays until the queue is processed. A second
  // request for the same object does nothing.
  if (o.destroyPending_) return;
  destroyNow(o);
  destroyQueue_.push_back(&o);
}

void Engine::queueDestroy(std::unique_ptr<Component> c) {
  if (c->live_) hide(*c);
  scheduler_.stopAll(*c);
  // Kept alive until the queue is processed, so a component can be removed from within its own
  // hook.
  removedComponents_.push_back(std::move(c));
}

void Engine::destroyNow(Object& o) {
  Object::sceneShapeChanged();
  // Hiding comes before stopping routines, so a routine started in a hidden hook is stopped too.
  if (o.activeInHierarchy_) objectDeactivated(o);
  forSubtree(o, [this](Object& x) {
    x.destroyPending_ = true;
    for (auto& c : x.components_) scheduler_.stopAll(*c);
  });
}

void Engine::objectFreed(Object& o) { std::erase(destroyQueue_, &o); }

void Engine::processDestroyQueue() {
  // Freeing objects may queue more, so batches are taken until none remain.
  while (!destroyQueue_.empty()) {
    std::vector<Object*> batch;
    batch.swap(destroyQueue_);
    // Free outermost first; a queued descendant of a freed object is already gone.
    std::vector<Object*> outermost;
    for (Object* o : batch) {
      bool ancestorQueued = false;
      // With a parent and its child both queued, only the parent is picked; the child is freed
      // along with it.
      for (Object* p = o->parent_; p && !ancestorQueued; p = p->parent_)
        ancestorQueued = std::find(batch.begin(), batch.end(), p) != batch.end();
      if (!ancestorQueued) outermost.push_back(o);
    }
    for (Object* o : outermost) {
      if (o->parent_) {
        auto& sib = o->parent_->children_;
        sib.erase(std::remove_if(sib.begin(), sib.end(), [&](auto& c) { return c.get() == o; }), sib.end());
      } else if (o->scene_) {
        o->scene_->release(*o);  // the returned owner frees it here
      }
    }
  }
  removedComponents_.clear();
}

// ---------------------------------------------------------------------------------------------
// Event delivery

namespace {
template <typename F>
void forLiveComponents(Object& target, const F& f) {
  if (!target.activeInHierarchy() || target.destroyed()) return;
  const auto& comps = target.components();
  for (size_t i = 0; i < comps.size(); ++i) {
    Component* c = comps[i].get();
    // Checked for each component, since an earlier one's hook may have disabled it or deactivated
    // the object.
    if (c->isActiveAndEnabled()) f(*c);
  }
}
}  // namespace

void Engine::sendTriggerEnter(Object& target, Object& other) {
  forLiveComponents(target, [&](Component& c) { c.triggerEnter(other); });
}
void Engine::sendContactBegin(Object& target, Object& other) {
  forLiveComponents(target, [&](Component& c) { c.contactBegin(other); });
}
void Engine::sendContactEnd(Object& target, Object& other) {
  forLiveComponents(target, [&](Component& c) { c.contactEnd(other); });
}
bool Engine::sendPointerDown(Object& target, const PointerEvent& e) {
  bool handled = false;
  forLiveComponents(target, [&](Component& c) {
    if (c.unusedHooks_ & Component::kPointerDownHook) return;
    c.pointerDown(e);
    // The bit is read again after the call. On a first press, a component without an override runs
    // the base version, which sets the bit, so it does not count as handling the event; later
    // presses skip it.
    handled = handled || !(c.unusedHooks_ & Component::kPointerDownHook);
  });
  return handled;
}
bool Engine::sendPointerUp(Object& target, const PointerEvent& e) {
  bool handled = false;
  forLiveComponents(target, [&](Component& c) {
    if (c.unusedHooks_ & Component::kPointerUpHook) return;
    c.pointerUp(e);
    handled = handled || !(c.unusedHooks_ & Component::kPointerUpHook);
  });
  return handled;
}

void Engine::sendAppFocus(bool focused) {
  if (outsideInputMuted()) return;
  if (RecordTap* tap = recordingTap()) tap->focus(focused);
  app.focused = focused;
  // Targets are gathered before any hook runs, because hooks may change the object tree. Each is
  // checked again just before its call.
  std::vector<Ref<Component>> targets;
  for (Object* r : scenes_.allRoots())
    forSubtree(*r, [&](Object& o) {
      for (auto& c : o.components())
        if (c->isActiveAndEnabled()) targets.emplace_back(c.get());
    });
  for (auto& t : targets)
    if (Component* c = t.get(); c && c->isActiveAndEnabled()) c->appFocus(focused);
}

}  // namespace eng
