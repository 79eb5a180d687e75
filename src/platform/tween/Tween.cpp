/*
 * Passes settings and kill requests from a handle on to a tween it holds only weakly. Calls on an
 * empty handle, or after the tween has ended, change nothing.
 */
#include "platform/tween/Tween.h"

#include "platform/engine/Log.h"
#include "platform/tween/TweenChecks.h"
#include "platform/tween/TweenState.h"

namespace eng {

// An ended tween can stay in memory until the system's pass erases it, so locking alone does not
// prove it is running.
std::shared_ptr<TweenState> Tween::live() const {
  auto s = state_.lock();
  return s && !s->ended() ? s : nullptr;
}

Tween& Tween::ease(Ease e) {
  if (auto s = live()) s->ease = e;
  return *this;
}

Tween& Tween::delay(double seconds) {
  auto s = live();
  if (!s) return *this;
  if (!validSeconds(seconds)) {
    Log::error("Tween delay refused: it must be a finite number of seconds, zero or more (got " +
               valueText(seconds) + ")");
  } else if (s->begun()) {
    Log::error("Tween delay refused: the tween has already begun");
  } else {
    // Time already waited counts: cutting 5 s to 2 s after 1 s leaves 1 s.
    s->delay = seconds;
  }
  return *this;
}

Tween& Tween::timeMode(TimeMode mode) {
  if (auto s = live()) s->mode = mode;
  return *this;
}

Tween& Tween::stepWithPhysics() {
  if (auto s = live()) s->physics = true;
  return *this;
}

Tween& Tween::onComplete(std::function<void()> fn) {
  if (auto s = live()) s->onComplete = std::move(fn);
  return *this;
}

void Tween::kill() {
  if (auto s = live()) s->kill();
}

bool Tween::active() const { return live() != nullptr; }

}  // namespace eng
