// Ground-plane geometry for roads and driving: points are (x, z) pairs in metres, headings
// are degrees about the vertical (0 along +z, 90 along +x, as scene objects turn).
#pragma once

#include <cmath>
#include <vector>

#include "platform/engine/Math.h"

namespace levels {

using eng::Vec2;

inline float dot2(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
inline float cross2(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
inline float length2(Vec2 a) { return std::sqrt(dot2(a, a)); }
inline Vec2 normalized2(Vec2 a) {
  const float l = length2(a);
  return l > 1e-6f ? a * (1.0f / l) : Vec2{0, 0};
}
// The right-hand side of travel along `d` (x right, z ahead): (0, 1) has (1, 0) on its right.
inline Vec2 rightOf(Vec2 d) { return {d.y, -d.x}; }
inline Vec2 flat(eng::Vec3 p) { return {p.x, p.z}; }
inline eng::Vec3 lift(Vec2 p, float y = 0) { return {p.x, y, p.y}; }
inline float headingOf(Vec2 d) { return std::atan2(d.x, d.y) * eng::kRad2Deg; }
inline Vec2 directionOf(float headingDegrees) {
  const float r = headingDegrees * eng::kDeg2Rad;
  return {std::sin(r), std::cos(r)};
}

float polylineLength(const std::vector<Vec2>& points);
// The poly-line moved sideways by `offset` metres to the right of its direction of travel.
std::vector<Vec2> offsetPolyline(const std::vector<Vec2>& points, float offset);
// The part of the poly-line from `startCut` metres after its start to `endCut` before its end.
std::vector<Vec2> trimPolyline(const std::vector<Vec2>& points, float startCut, float endCut);
// The point `s` metres along the poly-line (clamped to its ends) and the direction there.
Vec2 pointAlong(const std::vector<Vec2>& points, float s, Vec2* direction = nullptr);

// The poly-line as few straight pieces as stay within `tolerance` metres of it.
std::vector<Vec2> chords(const std::vector<Vec2>& points, float tolerance);

struct Projection {
  float along = 0;     // metres from the start of the poly-line
  float distance = 0;  // metres from the point to the poly-line
  Vec2 direction;      // of the segment the point projects onto
};
Projection project(const std::vector<Vec2>& points, Vec2 p);

// A cubic curve leaving a along `da` and arriving at b along `db` (both unit), as `segments`
// straight pieces; its handles are a little over half the distance, close to a circular arc.
std::vector<Vec2> cubicCurve(Vec2 a, Vec2 da, Vec2 b, Vec2 db, int segments);

}  // namespace levels
