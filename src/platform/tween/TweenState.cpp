#include "platform/tween/TweenState.h"

#include <utility>

namespace eng {

namespace {
// Sums of float frame lengths land a hair short of the duration they add up to.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

TweenState::TweenState(TweenTarget target, std::unique_ptr<TweenTrack> track, double duration)
    : target_(target), track_(std::move(track)), duration_(duration) {}

void TweenState::advance(double dt) {
  if (ended_) return;
  if (target_.gone()) {
    ended_ = true;
    return;
  }
  if (dt == 0 && begun_) return;  // rewriting the same value would look like a move to physics
  elapsed_ += dt;
  if (elapsed_ + kTimeEpsilon < delay) return;
  if (!begun_) {
    begun_ = true;
    if (track_) track_->begin();
  }
  const double run = elapsed_ - delay;
  if (run + kTimeEpsilon >= duration_) {
    ended_ = true;
    if (track_) track_->finish();
    // Moved out first: the callback may kill or start tweens, this one included.
    if (auto done = std::move(onComplete)) done();
    return;
  }
  if (track_) track_->apply(applyEase(ease, static_cast<float>(run / duration_)));
}

}  // namespace eng
