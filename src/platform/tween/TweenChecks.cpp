/*
 * Judges target values and words them for the log. problemWith returns null for a usable value,
 * otherwise the end of the sentence that acceptableTween logs after valueText.
 */
#include "platform/tween/TweenChecks.h"

#include <cstdio>

namespace eng {

namespace {
constexpr const char* kNotFinite = "is not a finite value";
}  // namespace

const char* problemWith(float v) { return std::isfinite(v) ? nullptr : kNotFinite; }
const char* problemWith(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y) ? nullptr : kNotFinite; }
const char* problemWith(Vec3 v) { return isFinite(v) ? nullptr : kNotFinite; }
const char* problemWith(Quat q) {
  // One NaN or infinite component makes the squared length non-finite, so a single test covers all
  // four. The 1e-12 limit is on the square: a length of 1e-6.
  const float len2 = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
  if (!std::isfinite(len2)) return kNotFinite;
  // Normalising would silently turn it into no rotation at all.
  return len2 > 1e-12f ? nullptr : "is no rotation (zero length)";
}

std::string valueText(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}
std::string valueText(Vec2 v) { return "(" + valueText(v.x) + ", " + valueText(v.y) + ")"; }
std::string valueText(Vec3 v) { return "(" + valueText(v.x) + ", " + valueText(v.y) + ", " + valueText(v.z) + ")"; }
std::string valueText(Quat q) {
  return "(" + valueText(q.x) + ", " + valueText(q.y) + ", " + valueText(q.z) + ", " + valueText(q.w) + ")";
}

}  // namespace eng
