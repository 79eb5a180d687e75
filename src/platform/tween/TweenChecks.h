// Checks on what callers ask tweens to do: a refused request logs why and never reaches its
// target.
#pragma once

#include <cmath>
#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/Math.h"

namespace eng {

// Durations and delays: a finite number of seconds, zero or more.
inline bool validSeconds(double s) { return std::isfinite(s) && s >= 0; }

// Why a target value cannot be tweened, or nullptr when it can.
const char* problemWith(float v);
const char* problemWith(Vec2 v);
const char* problemWith(Vec3 v);
const char* problemWith(Quat q);

std::string valueText(double v);
std::string valueText(Vec2 v);
std::string valueText(Vec3 v);
std::string valueText(Quat q);

// Logs why and returns false when a tween of `what()` to `to` over `duration` cannot be made.
template <typename T, typename Describe>
bool acceptableTween(const T& to, double duration, const Describe& what) {
  if (const char* why = problemWith(to)) {
    Log::error("Cannot tween " + what() + ": the target " + valueText(to) + " " + why);
    return false;
  }
  if (!validSeconds(duration)) {
    Log::error("Cannot tween " + what() + ": the duration must be a finite number of seconds, zero or more (got " +
               valueText(duration) + ")");
    return false;
  }
  return true;
}

}  // namespace eng
