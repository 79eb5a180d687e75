/*
 * Connects coroutines to the engine's clock and scheduler. A co_await on one of the awaiters made
 * here stores a wait in the routine's promise, and startRoutineOn hands the routine itself to the
 * scheduler. An exception escaping a routine is logged and ends that routine alone.
 */
#include "platform/engine/Routine.h"

#include <exception>

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace eng {

void Routine::promise_type::unhandled_exception() {
  try {
    // Rethrows the exception in flight so that its type can be told apart.
    throw;
  } catch (const std::exception& e) {
    Log::error(std::string("A timed sequence ended with an error: ") + e.what());
  } catch (...) {
    Log::error("A timed sequence ended with an unknown error");
  }
}

void WaitAwaiter::await_suspend(Routine::Handle h) {
  const TimeState& t = Engine::current().time();
  RoutineWait w = wait;
  w.frame = t.frame;
  // Turns a length into a point in time: seconds(3) awaited at game time 12.5 waits until 15.5.
  if (w.kind == RoutineWait::Kind::GameTime) w.until += t.game;
  if (w.kind == RoutineWait::Kind::RealTime) w.until += t.real;
  h.promise().wait = std::move(w);
}

WaitAwaiter seconds(double s) { return {RoutineWait{RoutineWait::Kind::GameTime, s}}; }
WaitAwaiter realSeconds(double s) { return {RoutineWait{RoutineWait::Kind::RealTime, s}}; }
WaitAwaiter nextFrame() { return {RoutineWait{RoutineWait::Kind::NextFrame}}; }
WaitAwaiter endOfFrame() { return {RoutineWait{RoutineWait::Kind::EndOfFrame}}; }
WaitAwaiter until(std::function<bool()> ready) {
  RoutineWait w;
  w.kind = RoutineWait::Kind::Until;
  w.ready = std::move(ready);
  return {std::move(w)};
}

void startRoutineOn(Component& owner, Routine r, const std::string& name) {
  Engine::current().scheduler().start(owner, std::move(r), name);
}

}  // namespace eng
