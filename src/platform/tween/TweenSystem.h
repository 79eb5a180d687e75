// Advances every tween of one engine: an engine-owned system, made on first use.
//
// Clocks, by a tween's time mode and whether it steps with physics:
//   per frame, game time   after the late-frame hooks, by the frame's game delta
//   per frame, real time   after the late-frame hooks, by the frame's real delta
//   physics, game time     in each physics step, by the fixed step (so none at time scale 0)
//   physics, real time     in fixed 0.02 s slices of real time, counted by the system's own
//                          clock and applied after the late-frame hooks. Independent of the time
//                          scale means it must not stop at scale 0 nor run faster at scale 2,
//                          and at scale 0 there are no physics steps to ride on.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/tween/Tween.h"

namespace eng {

class Referable;
class TweenState;

class TweenSystem final : public EngineSystem {
 public:
  static TweenSystem& current();  // of Engine::current()

  // Takes the tween over with the current default time mode; it runs from the next update.
  Tween add(std::shared_ptr<TweenState> tween);
  int kill(const Referable& target);  // the number of tweens ended
  size_t activeCount() const;

  // Applies to tweens made afterwards only.
  void setDefaultTimeMode(TimeMode mode) { defaultMode_ = mode; }
  TimeMode defaultTimeMode() const { return defaultMode_; }

  void physicsStep(float dt) override;
  void afterLateFrame() override;

 private:
  template <typename StepFor>
  void advanceAll(const StepFor& stepFor);

  std::vector<std::shared_ptr<TweenState>> tweens_;
  TimeMode defaultMode_ = TimeMode::Game;
  double realSliceClock_ = 0;  // real time not yet taken up by a 0.02 s slice
};

}  // namespace eng
