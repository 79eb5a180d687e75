/*
 * Passes a component's requests on to the current engine: enabling goes to its lifecycle code,
 * routines and delayed calls to its scheduler, which receives the component itself with each
 * request. An engine must therefore exist before the scheduling methods are called.
 */
#include "platform/engine/Component.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/Reflection.h"

namespace eng {

void Component::setEnabled(bool on) {
  if (enabled_ == on) return;
  // The flag changes before the engine is told, because the engine reads it to choose between
  // showing and hiding. Without an owner, only the flag changes.
  enabled_ = on;
  Object::sceneShapeChanged();
  if (owner_) Engine::current().componentEnabledChanged(*this);
}

bool Component::attached() const {
  if (!owner_) return false;
  const auto& all = owner_->components();
  return std::any_of(all.begin(), all.end(), [&](const auto& c) { return c.get() == this; });
}

bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy() && !owner_->destroyed(); }

void Component::startRoutine(Routine r, const std::string& name) {
  Engine::current().scheduler().start(*this, std::move(r), name);
}

bool Component::startRoutine(const std::string& name) {
  const TypeInfo* t = Reflection::of(*this);
  const OpInfo* op = t ? t->op(name) : nullptr;
  // A type without reflection data ends here too, since op is then null.
  if (!op || !op->isRoutine || !op->params.empty()) {
    Log::error("Cannot start timed sequence '" + name + "' on " + (owner_ ? owner_->path() : std::string("?")) +
               ": no such sequence without arguments");
    return false;
  }
  // The call's result is not looked at, so true means only that a matching sequence was found and
  // called.
  op->call(this, {});
  return true;
}

void Component::stopRoutine(const std::string& name) { Engine::current().scheduler().stop(*this, name); }
void Component::stopAllRoutines() { Engine::current().scheduler().stopAll(*this); }

void Component::invoke(const std::string& name, double delay) {
  Engine& e = Engine::current();
  // The scheduler gets an absolute due time: at game time 10, a delay of 2 gives 12.
  e.scheduler().invoke(*this, name, e.time().game + delay, -1);
}

void Component::invokeRepeating(const std::string& name, double delay, double rate) {
  Engine& e = Engine::current();
  // A rate of zero or less passes -1, exactly as invoke does.
  e.scheduler().invoke(*this, name, e.time().game + delay, rate > 0 ? rate : -1);
}

void Component::cancelInvoke(const std::string& name) { Engine::current().scheduler().cancelInvoke(*this, name); }

bool Component::isInvoking(const std::string& name) const {
  return Engine::current().scheduler().isInvoking(*this, name);
}

}  // namespace eng
