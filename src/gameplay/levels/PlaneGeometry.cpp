/*
 * Measures and reshapes polylines in the ground plane, mostly by walking the segments with a
 * running length, so distances along a line mean the same in every function here. Zero-length
 * segments are guarded against where a division by their length would follow.
 */
#include "gameplay/levels/PlaneGeometry.h"

#include <algorithm>

namespace levels {

float polylineLength(const std::vector<Vec2>& points) {
  float total = 0;
  for (size_t i = 1; i < points.size(); ++i) total += length2(points[i] - points[i - 1]);
  return total;
}

// A positive offset goes to the right of the direction of travel. The line needs at least two
// points, or none.
std::vector<Vec2> offsetPolyline(const std::vector<Vec2>& points, float offset) {
  std::vector<Vec2> out;
  out.reserve(points.size());
  for (size_t i = 0; i < points.size(); ++i) {
    // Each vertex moves along the mean of its two segments' normals, scaled so both offset
    // segments stay `offset` away from the originals.
    const Vec2 in = i > 0 ? normalized2(points[i] - points[i - 1]) : normalized2(points[1] - points[0]);
    const Vec2 outDir = i + 1 < points.size() ? normalized2(points[i + 1] - points[i]) : in;
    Vec2 n = normalized2(rightOf(in) + rightOf(outDir));
    // At a right-angled corner c is 0.71, so an offset of 2 moves the vertex 2.83. The floor of
    // 0.3 keeps a hairpin's vertex from shooting off: it moves at most 3.3 times the offset.
    const float c = std::max(0.3f, dot2(n, rightOf(in)));
    out.push_back(points[i] + n * (offset / c));
  }
  return out;
}

Vec2 pointAlong(const std::vector<Vec2>& points, float s, Vec2* direction) {
  if (points.size() < 2) {
    if (direction) *direction = {0, 1};
    return points.empty() ? Vec2{} : points[0];
  }
  // With segments of 3 and 4, s = 5 leaves 2 after the first and stops halfway along the second.
  // The last segment takes whatever is left, and the clamp turns a distance before the start or
  // past the end into the end point itself.
  for (size_t i = 1; i < points.size(); ++i) {
    const Vec2 seg = points[i] - points[i - 1];
    const float l = length2(seg);
    if (s <= l || i + 1 == points.size()) {
      if (direction) *direction = normalized2(seg);
      const float t = l > 0 ? std::clamp(s / l, 0.0f, 1.0f) : 0;
      return points[i - 1] + seg * t;
    }
    s -= l;
  }
  return points.back();
}

std::vector<Vec2> trimPolyline(const std::vector<Vec2>& points, float startCut, float endCut) {
  const float total = polylineLength(points);
  // Cuts of 2 and 3 on a length of 10 keep 2 to 7. Cuts of 8 and 5 overlap: `to` is raised to 8
  // and the result is one place, given twice.
  const float from = std::clamp(startCut, 0.0f, total), to = std::clamp(total - endCut, from, total);
  std::vector<Vec2> out{pointAlong(points, from)};
  float s = 0;
  for (size_t i = 1; i < points.size(); ++i) {
    s += length2(points[i] - points[i - 1]);
    // The margin drops a vertex that would all but coincide with a cut end.
    if (s > from + 1e-3f && s < to - 1e-3f) out.push_back(points[i]);
  }
  out.push_back(pointAlong(points, to));
  return out;
}

Projection project(const std::vector<Vec2>& points, Vec2 p) {
  Projection best;
  best.distance = 1e30f;
  float s = 0;
  for (size_t i = 1; i < points.size(); ++i) {
    const Vec2 a = points[i - 1], seg = points[i] - a;
    const float l2 = dot2(seg, seg), l = std::sqrt(l2);
    const float t = l2 > 0 ? std::clamp(dot2(p - a, seg) / l2, 0.0f, 1.0f) : 0;
    const float d = length2(p - (a + seg * t));
    // Strictly nearer, so on a tie the earlier segment wins. With fewer than two points the
    // distance stays 1e30.
    if (d < best.distance) best = {s + t * l, d, normalized2(seg)};
    s += l;
  }
  return best;
}

std::vector<Vec2> cubicCurve(Vec2 a, Vec2 da, Vec2 b, Vec2 db, int segments) {
  // A cubic Bezier curve: da and db are directions of travel at a and b, hence the minus for c2.
  // `segments` must be at least 1 and gives segments + 1 points.
  const float handle = 0.55f * length2(b - a);
  const Vec2 c1 = a + da * handle, c2 = b - db * handle;
  std::vector<Vec2> out;
  for (int i = 0; i <= segments; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(segments), u = 1 - t;
    out.push_back(a * (u * u * u) + c1 * (3 * u * u * t) + c2 * (3 * u * t * t) + b * (t * t * t));
  }
  return out;
}

std::vector<Vec2> chords(const std::vector<Vec2>& points, float tolerance) {
  std::vector<Vec2> out{points.front()};
  size_t start = 0;
  for (size_t end = 2; end < points.size(); ++end) {
    const Vec2 a = points[start], dir = normalized2(points[end] - a);
    bool fits = true;
    // Tests each skipped point's distance from the straight line start to end. For (0,0), (1,0),
    // (2,0), (2,1) and tolerance 0.1, the line to (2,1) misses (1,0) by 0.45, so (2,0) is kept and
    // becomes the new start.
    for (size_t k = start + 1; k < end && fits; ++k) fits = std::fabs(cross2(dir, points[k] - a)) <= tolerance;
    if (!fits) {
      start = end - 1;
      out.push_back(points[start]);
    }
  }
  out.push_back(points.back());
  return out;
}

}  // namespace levels
