/*
 * Maps between screen points, shares of a rectangle and anchors, folding the four directions into
 * an axis and a flip.
 */
#include "platform/engine/ui/SlideDirection.h"

#include <algorithm>

#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/UiLayout.h"

namespace eng {

namespace {
bool vertical(SlideDirection d) { return d == SlideDirection::BottomToTop || d == SlideDirection::TopToBottom; }
bool reversed(SlideDirection d) { return d == SlideDirection::RightToLeft || d == SlideDirection::TopToBottom; }
}  // namespace

std::optional<float> shareAlong(const Object& o, Vec2 screenPoint, SlideDirection d) {
  UiFrame f = UiLayout::frameOf(o);
  auto inv = f.toScreen.inverse();
  float length = vertical(d) ? f.rectSize.y : f.rectSize.x;
  // Without an inverse the point can't be brought into the rectangle's space, and a zero length
  // would divide by zero.
  if (!inv || length == 0) return std::nullopt;
  Vec2 p = inv->apply(screenPoint) - f.rectMin;
  float t = std::clamp((vertical(d) ? p.y : p.x) / length, 0.0f, 1.0f);
  return reversed(d) ? 1 - t : t;
}

void placeAlong(RectTransform& part, float from, float to, SlideDirection d) {
  if (reversed(d)) {
    // Mirrors the span and swaps its ends so that from stays the lower one: 0.2..0.5 becomes
    // 0.5..0.8.
    float f = 1 - to;
    to = 1 - from;
    from = f;
  }
  // Resets both axes, so a change of direction leaves no old span on the other axis.
  part.anchorMin = {0, 0};
  part.anchorMax = {1, 1};
  float& lo = vertical(d) ? part.anchorMin.y : part.anchorMin.x;
  float& hi = vertical(d) ? part.anchorMax.y : part.anchorMax.x;
  lo = from;
  hi = to;
}

}  // namespace eng
