/*
 * Maps progress from 0 to 1 onto an easing curve, with the ends pinned to exactly 0 and 1.
 */
#include "platform/tween/Ease.h"

namespace eng {

namespace {

float outBounce(float t) {
  // Four parabolas joined end to end. At t = 0.5 the second applies: t becomes about -0.045 and
  // the result is 0.765625.
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

float cube(float x) { return x * x * x; }

}  // namespace

float applyEase(Ease ease, float t) {
  // Clamped here so every curve lands on its ends exactly, whatever its rounding inside.
  if (!(t > 0)) return 0;
  if (t >= 1) return 1;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2 - t);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::InCubic: return cube(t);
    case Ease::OutCubic: return 1 - cube(1 - t);
    case Ease::InOutCubic: return t < 0.5f ? 4 * cube(t) : 1 - 4 * cube(1 - t);
    // Overshoots before settling: t = 0.5 already gives about 1.088, so results may exceed 1.
    case Ease::OutBack: {
      constexpr float c1 = 1.70158f, c3 = c1 + 1;
      return 1 + c3 * cube(t - 1) + c1 * (t - 1) * (t - 1);
    }
    case Ease::OutBounce: return outBounce(t);
  }
  return t;
}

}  // namespace eng
