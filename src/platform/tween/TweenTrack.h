// The value side of a tween: reads where the value starts, writes the in-between values and
// finally the exact target.
#pragma once

#include <functional>
#include <utility>

#include "platform/engine/Math.h"

namespace eng {

class TweenTrack {
 public:
  virtual ~TweenTrack() = default;
  virtual void begin() = 0;              // when the delay is over: capture the start value
  virtual void apply(float eased) = 0;   // eased progress, may overshoot 0..1
  virtual void finish() = 0;             // the target value itself, not an interpolation of it
};

template <typename T>
T mix(const T& a, const T& b, float t) {
  return lerp(a, b, t);
}
// Rotations go the shortest way round.
inline Quat mix(const Quat& a, const Quat& b, float t) { return Quat::slerp(a, b, t); }

template <typename T>
class ValueTrack final : public TweenTrack {
 public:
  // `aim` gives the target when the tween begins, so a look-at can face the point from wherever
  // its object stands by then.
  ValueTrack(std::function<T()> get, std::function<void(T)> set, std::function<T()> aim)
      : get_(std::move(get)), set_(std::move(set)), aim_(std::move(aim)) {}

  void begin() override {
    from_ = get_();
    to_ = aim_();
  }
  void apply(float eased) override { set_(mix(from_, to_, eased)); }
  void finish() override { set_(to_); }

 private:
  std::function<T()> get_;
  std::function<void(T)> set_;
  std::function<T()> aim_;
  T from_{};
  T to_{};
};

}  // namespace eng
