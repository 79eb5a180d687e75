/*
 * Computes the outlines that UiPainter fills as triangle fans, in local coordinates with y up.
 * Most shapes are set out in a unit box from -1 to 1 and stretched to the element, so they follow
 * its proportions. The first point of an outline is the fan's hub: the rest must go round it in
 * order, and a full round must come back to its first rim point. Shapes that a single fan cannot
 * fill are split into several outlines.
 */
#include "platform/frontend/UiSprites.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// Here steps only sets how far the sweep passes a full turn, a fortieth by default; pieOutline
// chooses the number of rim points, 50 steps for that sweep.
Outline ellipse(Vec2 lo, Vec2 hi, int steps = 40) { return pieOutline(lo, hi, 0, 2 * kPi * (1 + 1.0f / steps)); }

Outline rounded(Vec2 lo, Vec2 hi) {
  // The radius is 22% of the shorter side, kept within 4 to 24, then cut to half of either side so
  // that corners cannot overlap: 200 by 50 gives 11, 6 by 100 gives 3.
  const float r = std::min({(hi.x - lo.x) * 0.5f, (hi.y - lo.y) * 0.5f, std::clamp(std::min(hi.x - lo.x, hi.y - lo.y) * 0.22f, 4.0f, 24.0f)});
  Outline o{(lo + hi) * 0.5f};
  // Anticlockwise from the top right, so that corner c begins at c quarter turns.
  const Vec2 corners[4] = {{hi.x - r, hi.y - r}, {lo.x + r, hi.y - r}, {lo.x + r, lo.y + r}, {hi.x - r, lo.y + r}};
  constexpr int kSteps = 6;
  for (int c = 0; c < 4; ++c)
    for (int i = 0; i <= kSteps; ++i) {
      const float a = kPi * 0.5f * (static_cast<float>(c) + static_cast<float>(i) / kSteps);
      o.push_back({corners[c].x + r * std::cos(a), corners[c].y + r * std::sin(a)});
    }
  // Repeats the first rim point, since o[0] is the hub; without it a wedge on the right would stay
  // open.
  o.push_back(o[1]);
  return o;
}

// Points given in a unit box (-1..1 both ways) placed into lo..hi.
Outline inBox(Vec2 lo, Vec2 hi, std::initializer_list<Vec2> unit) {
  const Vec2 c = (lo + hi) * 0.5f, half = (hi - lo) * 0.5f;
  Outline o;
  for (Vec2 p : unit) o.push_back({c.x + p.x * half.x, c.y + p.y * half.y});
  return o;
}

Outline star(Vec2 lo, Vec2 hi) {
  const Vec2 c = (lo + hi) * 0.5f, half = (hi - lo) * 0.5f;
  Outline o{c};
  // Tips and notches alternate every 36 degrees from the top; the eleventh point falls on the
  // first and closes the star.
  for (int i = 0; i <= 10; ++i) {
    const float a = kPi * 0.5f + kPi * static_cast<float>(i) / 5;
    const float r = i % 2 == 0 ? 1.0f : 0.42f;
    o.push_back({c.x + half.x * r * std::cos(a), c.y + half.y * r * std::sin(a)});
  }
  return o;
}

Outline box(Vec2 lo, Vec2 hi, float x0, float y0, float x1, float y1) { return inBox(lo, hi, {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}}); }

// A ring as thin quads round the ellipse (for the restart icon's arc), from a0 to a1.
std::vector<Outline> arc(Vec2 lo, Vec2 hi, float a0, float a1, float inner) {
  std::vector<Outline> out;
  const Vec2 c = (lo + hi) * 0.5f, half = (hi - lo) * 0.5f;
  constexpr int kSteps = 14;
  for (int i = 0; i < kSteps; ++i) {
    const float s = a0 + (a1 - a0) * static_cast<float>(i) / kSteps, e = a0 + (a1 - a0) * static_cast<float>(i + 1) / kSteps;
    auto at = [&](float a, float r) { return Vec2{c.x + half.x * r * std::cos(a), c.y + half.y * r * std::sin(a)}; };
    out.push_back({at(s, inner), at(s, 1), at(e, 1), at(e, inner)});
  }
  return out;
}

}  // namespace

Outline pieOutline(Vec2 lo, Vec2 hi, float startRadians, float sweepRadians) {
  const Vec2 c = (lo + hi) * 0.5f, half = (hi - lo) * 0.5f;
  // A full turn takes 48 steps and a quarter 12; at least two are used however small the sweep.
  const int steps = std::max(2, static_cast<int>(std::ceil(std::fabs(sweepRadians) / (2 * kPi) * 48)));
  Outline o{c};
  for (int i = 0; i <= steps; ++i) {
    const float a = startRadians + sweepRadians * static_cast<float>(i) / static_cast<float>(steps);
    o.push_back({c.x + half.x * std::cos(a), c.y + half.y * std::sin(a)});
  }
  return o;
}

std::vector<Outline> spriteOutlines(const std::string& sprite, Vec2 lo, Vec2 hi) {
  if (sprite == "circle" || sprite == "coin") return {ellipse(lo, hi)};
  if (sprite == "rounded") return {rounded(lo, hi)};
  // The hub is the notch in the tail, which lets two triangles fill this hollow shape.
  if (sprite == "arrow") return {inBox(lo, hi, {{-0.3f, 0}, {-1, -1}, {1, 0}, {-1, 1}})};
  if (sprite == "star") return {star(lo, hi)};
  if (sprite == "pause") return {box(lo, hi, -0.6f, -0.7f, -0.15f, 0.7f), box(lo, hi, 0.15f, -0.7f, 0.6f, 0.7f)};
  if (sprite == "play" || sprite == "next") {
    std::vector<Outline> o{inBox(lo, hi, {{-0.6f, -0.7f}, {-0.6f, 0.7f}, {0.55f, 0}})};
    if (sprite == "next") o.push_back(box(lo, hi, 0.55f, -0.7f, 0.8f, 0.7f));
    return o;
  }
  if (sprite == "home")
    return {inBox(lo, hi, {{-0.85f, 0.05f}, {0, 0.85f}, {0.85f, 0.05f}}), box(lo, hi, -0.6f, -0.8f, 0.6f, 0.05f)};
  if (sprite == "restart") {
    // The ring stays open around +x, from -0.2 to 0.6 radians, where the arrowhead goes.
    std::vector<Outline> o = arc(lo, hi, 0.6f, 2 * kPi - 0.2f, 0.55f);
    o.push_back(inBox(lo, hi, {{0.5f, 0.1f}, {1.05f, 0.85f}, {0.15f, 0.85f}}));
    return o;
  }
  if (sprite == "lock") {
    // The shackle: the upper half of a ring over the body.
    const Vec2 c = (lo + hi) * 0.5f, half = (hi - lo) * 0.5f;
    const Vec2 shackleLo{c.x - half.x * 0.5f, c.y - half.y * 0.35f}, shackleHi{c.x + half.x * 0.5f, c.y + half.y * 0.95f};
    std::vector<Outline> o = arc(shackleLo, shackleHi, 0, kPi, 0.6f);
    // The legs continue the half ring downward: its inner edge, 0.6 * 0.5 = 0.3, and outer edge,
    // 0.5, are their sides. They start at 0.1, below the body's top at 0.15, so no gap shows.
    o.push_back(box(lo, hi, -0.5f, 0.1f, -0.3f, 0.32f));
    o.push_back(box(lo, hi, 0.3f, 0.1f, 0.5f, 0.32f));
    o.push_back(box(lo, hi, -0.75f, -0.9f, 0.75f, 0.15f));
    return o;
  }
  return {};
}

}  // namespace eng
