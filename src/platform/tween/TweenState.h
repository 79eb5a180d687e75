// One tween's settings and progress, owned by the tween system; handles hold it weakly.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenTarget.h"
#include "platform/tween/TweenTrack.h"

namespace eng {

class TweenState {
 public:
  // `track` may be null: a delayed call only waits and then completes.
  TweenState(TweenTarget target, std::unique_ptr<TweenTrack> track, double duration);

  Ease ease = kDefaultEase;
  double delay = 0;
  TimeMode mode = TimeMode::Game;
  bool physics = false;
  std::function<void()> onComplete;
  // The pass of the frame (or physics step) a tween was made in moves it by no time: that time
  // passed before it existed.
  uint64_t bornFrame = 0;
  uint64_t bornStep = 0;

  // Moves it on by `dt` seconds of its own clock: waits out the delay, begins, eases, completes.
  void advance(double dt);
  void kill() { ended_ = true; }
  bool ended() const { return ended_; }
  bool begun() const { return begun_; }
  bool targets(const Referable& r) const { return target_.is(r); }

 private:
  TweenTarget target_;
  std::unique_ptr<TweenTrack> track_;
  double duration_;
  double elapsed_ = 0;  // including the delay
  bool begun_ = false;
  bool ended_ = false;
};

}  // namespace eng
