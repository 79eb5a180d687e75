/*
 * Turns a screen size into pixels per canvas unit, from either a fixed factor or the ratio of the
 * screen to a reference resolution. The setters refuse values that would break that arithmetic, so
 * factorFor() can divide by the reference and take logarithms without checking it again. The
 * player's scale is shared by all scalers, while the other settings belong to each one.
 */
#include "platform/engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/EnumNames.h"
#include "platform/engine/Log.h"
#include "platform/engine/Object.h"

namespace eng {

namespace {
// Serves both reading and writing of the uiScaleMode property; a new mode needs an entry here and
// a larger count.
constexpr EnumNames<CanvasScaler::Mode, 2> kModes{{{{CanvasScaler::Mode::ConstantPixelSize, "constant-pixel-size"},
                                                    {CanvasScaler::Mode::ScaleWithScreenSize, "scale-with-screen-size"}}}};
}

namespace {
float g_userScale = 1;
}

void CanvasScaler::setUserScale(float s) {
  // A value that is not finite is dropped without a log line, and the previous scale stays.
  if (std::isfinite(s)) g_userScale = std::clamp(s, 0.5f, 2.0f);
}

float CanvasScaler::userScale() { return g_userScale; }

float CanvasScaler::factorFor(float screenWidth, float screenHeight) const {
  // The player's scale is left out here: a constant canvas keeps exactly its own factor.
  if (mode == Mode::ConstantPixelSize) return scaleFactor_;
  // A screen without area has no usable logarithm, so the factor falls back to a plain 1.
  if (!(screenWidth > 0 && screenHeight > 0)) return 1;
  // Blending in log space makes a 2x wider and 2x shorter screen come out at 1 with match 0.5.
  float logWidth = std::log2(screenWidth / reference_.x);
  float logHeight = std::log2(screenHeight / reference_.y);
  // With a reference of 800 x 600, a 1600 x 600 screen gives logarithms 1 and 0: match 0 yields 2,
  // match 1 yields 1, and match 0.5 yields 2^0.5, about 1.41. The player's scale then multiplies
  // the result.
  return std::exp2(lerp(logWidth, logHeight, match_)) * g_userScale;
}

std::string CanvasScaler::trySetScaleFactor(float f) {
  if (!(f > 0) || !std::isfinite(f)) return "the scale factor must be positive, got " + std::to_string(f);
  scaleFactor_ = f;
  return {};
}

std::string CanvasScaler::trySetReferenceResolution(Vec2 r) {
  // Both sides must be positive because each is a divisor in factorFor(); a bad one refuses the
  // pair, so neither side changes.
  if (!(r.x > 0 && r.y > 0) || !std::isfinite(r.x) || !std::isfinite(r.y))
    return "the reference resolution must be positive, got " + std::to_string(r.x) + " x " + std::to_string(r.y);
  reference_ = r;
  return {};
}

std::string CanvasScaler::trySetMatch(float m) {
  if (!std::isfinite(m)) return "the width-or-height match must be a number from 0 to 1";
  // Staying within 0..1 keeps the factor between the width's ratio and the height's.
  match_ = std::clamp(m, 0.0f, 1.0f);
  return {};
}

std::string CanvasScaler::modeName() const { return kModes.name(mode); }
std::string CanvasScaler::trySetModeName(std::string name) { return kModes.assign(name, mode); }

void CanvasScaler::report(const std::string& refusal) const {
  if (!refusal.empty()) Log::error("CanvasScaler on " + object().path() + ": " + refusal);
}

void CanvasScaler::setScaleFactor(float f) { report(trySetScaleFactor(f)); }
void CanvasScaler::setReferenceResolution(Vec2 r) { report(trySetReferenceResolution(r)); }
void CanvasScaler::setMatchWidthOrHeight(float m) { report(trySetMatch(m)); }

ENG_REGISTER_TYPE(CanvasScaler);

void CanvasScaler::reflect(TypeBuilder<CanvasScaler>& t) {
  t.property("uiScaleMode", &CanvasScaler::modeName, &CanvasScaler::trySetModeName)
      .property("scaleFactor", &CanvasScaler::scaleFactor, &CanvasScaler::trySetScaleFactor)
      .property("referenceResolution", &CanvasScaler::referenceResolution, &CanvasScaler::trySetReferenceResolution)
      .property("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight, &CanvasScaler::trySetMatch);
}

}  // namespace eng
