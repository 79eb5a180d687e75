// A handle to one running tween or delayed call. Settings made right after creation apply from
// its first update; a handle outliving its tween does nothing.
//
//   eng::tweenMove(passenger, door.position(), 6).ease(eng::Ease::Linear).onComplete([this] { seated(); });
#pragma once

#include <functional>
#include <memory>

#include "platform/tween/Ease.h"

namespace eng {

// Game time follows the time scale (and stands still at 0); real time ignores it.
enum class TimeMode { Game, Real };

class TweenState;

class Tween {
 public:
  Tween() = default;  // what a refused request returns
  explicit Tween(std::weak_ptr<TweenState> state) : state_(std::move(state)) {}

  Tween& ease(Ease e);
  Tween& delay(double seconds);  // before the tween begins; it starts from the value it finds then
  Tween& timeMode(TimeMode mode);
  // Advances in physics steps of 0.02 s instead of per frame (see TweenSystem.h).
  Tween& stepWithPhysics();
  // Called once, after the final value is set; never when the tween is killed or its target goes.
  Tween& onComplete(std::function<void()> fn);

  void kill();  // ends now where it stands, without the callback
  bool active() const;

 private:
  std::shared_ptr<TweenState> live() const;
  std::weak_ptr<TweenState> state_;
};

}  // namespace eng
