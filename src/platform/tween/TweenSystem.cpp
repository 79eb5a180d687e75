/*
 * Keeps the list of tweens and moves each on by the time its own clock gained. Both engine hooks
 * share advanceAll and hand it a function that picks a tween's time step, or nothing when the
 * other hook drives that tween. Killing only marks a tween as ended; a later pass drops it.
 */
#include "platform/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/tween/TweenState.h"

namespace eng {

namespace {
constexpr double kSliceEpsilon = 1e-9;
}  // namespace

TweenSystem& TweenSystem::current() { return Engine::current().ownedSystem<TweenSystem>(); }

// Overwrites the state's mode with the default, so a tween's own mode has to be set after this.
Tween TweenSystem::add(std::shared_ptr<TweenState> tween) {
  const TimeState& t = gameTime();
  tween->mode = defaultMode_;
  tween->bornFrame = t.frame;
  tween->bornStep = t.physicsSteps;
  tweens_.push_back(tween);
  return Tween(tween);
}

int TweenSystem::kill(const Referable& target) {
  int n = 0;
  for (auto& t : tweens_) {
    if (t->ended() || !t->targets(target)) continue;
    t->kill();
    ++n;
  }
  return n;
}

size_t TweenSystem::activeCount() const {
  return static_cast<size_t>(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return !t->ended(); }));
}

template <typename StepFor>
void TweenSystem::advanceAll(const StepFor& stepFor) {
  // Tweens started by callbacks during the pass wait for the next one, so a chain of
  // zero-length tweens cannot keep a single pass going.
  const size_t n = tweens_.size();
  for (size_t i = 0; i < n; ++i) {
    std::shared_ptr<TweenState> tween = tweens_[i];  // callbacks may grow the list
    if (tween->ended()) continue;
    if (std::optional<double> dt = stepFor(*tween)) tween->advance(*dt);
  }
  // Erased only after the loop, which walks by index while callbacks may add or kill.
  std::erase_if(tweens_, [](const auto& t) { return t->ended(); });
}

void TweenSystem::physicsStep(float dt) {
  const uint64_t step = gameTime().physicsSteps;
  advanceAll([&](const TweenState& s) -> std::optional<double> {
    if (!s.physics || s.mode != TimeMode::Game) return std::nullopt;
    return s.bornStep == step ? 0.0 : dt;
  });
}

void TweenSystem::afterLateFrame() {
  const TimeState& t = gameTime();
  const double slice = t.fixedDelta;
  realSliceClock_ += t.realDelta;
  // Whole slices only: 0.05 s on the clock with a 0.02 s slice gives 2 slices and leaves 0.01 s.
  // The epsilon counts a slice that rounding left just short.
  const double slices = std::floor((realSliceClock_ + kSliceEpsilon) / slice);
  realSliceClock_ = std::max(0.0, realSliceClock_ - slices * slice);
  advanceAll([&](const TweenState& s) -> std::optional<double> {
    if (s.physics && s.mode == TimeMode::Game) return std::nullopt;
    // Zero rather than nothing: an undelayed tween still begins and captures its start value in
    // this pass.
    if (s.bornFrame == t.frame) return 0.0;
    if (s.physics) return slices * slice;
    return s.mode == TimeMode::Game ? t.delta : t.realDelta;
  });
}

}  // namespace eng
