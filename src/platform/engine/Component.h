// Base of everything attached to a scene object: engine components (camera, audio source,
// UI elements, colliders) and the game's behaviours. The engine calls the hooks; the
// lifecycle order is documented in Engine.h.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace eng {

class Object;

struct PointerEvent {
  int pointerId = 0;
  Vec2 position;  // screen pixels, origin bottom-left
};

class Component : public Referable {
 public:
  Component() = default;
  // Copies carry the authored state only; the engine's bookkeeping starts afresh.
  Component(const Component& o) : Referable(o), enabled_(o.enabled_) {}
  Component& operator=(const Component&) = delete;
  ~Component() override = default;

  Object& object() const { return *owner_; }
  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  bool isActiveAndEnabled() const;
  // Whether it is among its object's components: from Object::add until removed.
  bool attached() const;

  // --- hooks -----------------------------------------------------------------------------
  virtual void created() {}
  virtual void shown() {}
  virtual void hidden() {}
  virtual void firstFrame() {}
  // The per-frame hooks: a class that does not override one is dropped from its list the
  // first time the base version runs, so it costs nothing afterwards.
  virtual void frame() { unusedHooks_ |= kFrameHook; }
  virtual void lateFrame() { unusedHooks_ |= kLateFrameHook; }
  virtual void physicsStep() { unusedHooks_ |= kPhysicsHook; }
  virtual void triggerEnter(Object& /*other*/) {}
  virtual void contactBegin(Object& /*other*/) {}
  virtual void contactEnd(Object& /*other*/) {}
  // Pointer events bubble to the first object with a component that overrides the hook; the
  // base versions mark themselves unused so the engine can tell.
  virtual void pointerDown(const PointerEvent& /*e*/) { unusedHooks_ |= kPointerDownHook; }
  virtual void pointerUp(const PointerEvent& /*e*/) { unusedHooks_ |= kPointerUpHook; }
  virtual void appFocus(bool /*focused*/) {}

  // --- timed sequences and delayed calls ----------------------------------------------------
  void startRoutine(Routine r, const std::string& name = {});
  // Starts a reflected operation that returns a Routine; false (and a log line) when unknown.
  bool startRoutine(const std::string& name);
  void stopRoutine(const std::string& name);
  void stopAllRoutines();
  // Calls the reflected operation `name` (no arguments) after `delay` seconds of game time.
  void invoke(const std::string& name, double delay);
  void invokeRepeating(const std::string& name, double delay, double rate);
  void cancelInvoke(const std::string& name);
  bool isInvoking(const std::string& name) const;

  static constexpr uint8_t kFrameHook = 1, kLateFrameHook = 2, kPhysicsHook = 4, kPointerDownHook = 8,
                           kPointerUpHook = 16;
  static constexpr int kHookLists = 3;

 private:
  friend class Object;
  friend class Engine;
  friend class Lifecycle;

  Object* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool live_ = false;  // shown and registered in the hook lists
  uint8_t unusedHooks_ = 0;
  int hookSlot_[kHookLists] = {-1, -1, -1};
};

}  // namespace eng
