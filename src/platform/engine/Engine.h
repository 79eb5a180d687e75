// The engine: one thread, one main loop, game time and real time, the lifecycle of
// components, routines and delayed calls, scenes, and the systems (physics, tweens,
// frontend) that plug into the loop.
//
// Per frame, in this order:
//   0. systems' betweenFrames, still outside the frame (results of worker threads arrive)
//   1. input takes in the events fed since the last frame; systems' beforeFrame (first the
//      interface's pointer events through the raycast, then physics, tweens, frontend)
//   2. first-frame hooks of components shown since the last frame (and not hidden again)
//   3. physics steps: fixed 0.02 s of game time, none while the time scale is 0; each step
//      runs physicsStep hooks, then systems' physicsStep (the physics world, physics tweens),
//      which deliver trigger and contact hooks after the step
//   4. frame hooks
//   5. routines and delayed calls due in game or real time, or waiting for the next frame
//   6. lateFrame hooks
//   7. systems' afterLateFrame (tweens)
//   8. systems' render
//   9. routines waiting for the end of the frame
//  10. destruction of objects destroyed during the frame, then a requested scene load
//
// Lifecycle of a component:
//   created   once, the first time its object is active in hierarchy (even if disabled)
//   shown     after created, and whenever it becomes active and enabled again
//   firstFrame once, before its first frame hook, only while active and enabled
//   hidden    when it stops being active and enabled, and before destruction
// Activation walks an object's subtree parent first; deactivation walks children first.
// Objects built while lifecycle is held (scene building, copying) get their hooks when the
// hold ends, so a builder can set every field before `created` runs.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/App.h"
#include "platform/engine/Input.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Scheduler.h"

namespace eng {

class Component;
class Object;
class UiSystem;

struct TimeState {
  double game = 0;          // seconds of game time since start (fixed time inside physics steps)
  double real = 0;          // seconds of real time since start
  float delta = 0;          // this frame's game-time length (the fixed step inside physics steps)
  float realDelta = 0;
  float scale = 1;
  float fixedDelta = 0.02f;
  double physicsTime = 0;   // game time reached by physics steps
  uint64_t frame = 0;
  uint64_t physicsSteps = 0;
  bool inPhysicsStep = false;
};

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  // Before a frame begins, outside it: what arrives here arrives as from outside the game
  // (a worker thread's result), so a record keeps it and a replay gives it at the same point.
  virtual void betweenFrames() {}
  virtual void beforeFrame() {}
  virtual void physicsStep(float /*dt*/) {}
  virtual void afterLateFrame() {}
  virtual void render() {}
  virtual void sceneUnloaded() {}
};

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& current();
  static bool exists();

  // --- loop ----------------------------------------------------------------------------------
  void frame(double realDt);
  void runFrames(int n, double realDt);
  const TimeState& time() const { return time_; }
  // True from the start of frame() to its end: lines and outside inputs arrive between frames.
  bool insideFrame() const { return insideFrame_; }
  // True while the systems draw the frame: what happens then belongs to the machine (window,
  // sound device), not to the game's state.
  bool rendering() const { return rendering_; }
  void setTimeScale(float s);
  // Caps one frame's game time, as a slow frame must not explode the simulation.
  static constexpr float kMaxDelta = 1.0f / 3.0f;

  // --- subsystems ----------------------------------------------------------------------------
  SceneManager& scenes() { return scenes_; }
  Scheduler& scheduler() { return scheduler_; }
  AppState app;
  DeviceState device;
  // Fed by the window or the console between frames; each frame starts by taking in the events.
  Input input;
  void addSystem(EngineSystem* s);
  void removeSystem(EngineSystem* s);
  // A system the engine owns (a module's per-engine state, e.g. the physics world), made and
  // added on first use; owned systems outlive every scene object and go with the engine.
  template <typename T>
  T& ownedSystem() {
    for (auto& s : ownedSystems_)
      if (auto* p = dynamic_cast<T*>(s.get())) return *p;
    return static_cast<T&>(adoptSystem(std::make_unique<T>()));
  }

  // --- lifecycle -----------------------------------------------------------------------------
  // While held, new objects and components get no hooks; releasing the last hold activates
  // everything built meanwhile.
  void holdLifecycle();
  void releaseLifecycle();
  bool lifecycleHeld() const { return hold_ > 0; }
  void objectActivated(Object& o);    // o became active in hierarchy
  void objectDeactivated(Object& o);  // o stopped being active in hierarchy
  void componentEnabledChanged(Component& c);
  void componentAttached(Component& c);
  void queueDestroy(Object& o);
  void queueDestroy(std::unique_ptr<Component> c);
  void destroyNow(Object& o);  // scene unload: hooks, routines, then freed by the owner
  // An object freed before its queued destruction came round (its scene was unloaded in the
  // meantime) leaves the queue.
  void objectFreed(Object& o);
  size_t liveHookCount(int list) const;

  // Delivery of physics and pointer events to every active, enabled component of `target`.
  // The pointer ones return whether some component handles the event (overrides its hook).
  void sendTriggerEnter(Object& target, Object& other);
  void sendContactBegin(Object& target, Object& other);
  void sendContactEnd(Object& target, Object& other);
  bool sendPointerDown(Object& target, const struct PointerEvent& e);
  bool sendPointerUp(Object& target, const struct PointerEvent& e);
  void sendAppFocus(bool focused);

  // Frees now what was queued for destruction: a scene freed whole must not leave objects of
  // its own in the queue, to be freed a second time at the frame's end.
  void flushDestroyQueue() { processDestroyQueue(); }

 private:
  void runStarts();
  void runPhysicsSteps();
  void runHookList(int list);
  template <int L>
  void runHooks();
  void compactHookList(int list);
  void show(Component& c);
  void hide(Component& c);
  void activateTree(Object& o);
  void deactivateTree(Object& o);
  void processDestroyQueue();
  EngineSystem& adoptSystem(std::unique_ptr<EngineSystem> s);

  TimeState time_;
  double physicsAccumulator_ = 0;
  SceneManager scenes_;
  Scheduler scheduler_;
  std::vector<EngineSystem*> systems_;
  std::unique_ptr<UiSystem> ui_;  // pointer events through the interface raycast, the first system
  std::vector<std::unique_ptr<EngineSystem>> ownedSystems_;
  std::vector<Component*> hooks_[3];
  bool hookHoles_[3] = {false, false, false};
  std::vector<Ref<Component>> pendingStarts_;
  std::vector<Ref<Object>> pendingActivation_;
  std::vector<Object*> destroyQueue_;
  std::vector<std::unique_ptr<Component>> removedComponents_;
  int hold_ = 0;
  bool insideFrame_ = false;
  bool rendering_ = false;
  Engine* previous_ = nullptr;
};

// Shorthands for the current engine.
inline const TimeState& gameTime() { return Engine::current().time(); }

}  // namespace eng
