/*
 * Builds the unit meshes from a few helpers: quads for the box and plane, rings of points for the
 * round shapes. addQuad and addDisc count their indices from the vertices already in the mesh, so
 * several parts can share one MeshData. The scale and bounding radius at the end describe these
 * same unit meshes and must change with them.
 */
#include "platform/frontend/PrimitiveMesh.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// Multiples of four, so every level keeps the unit extents along both axes.
constexpr int kSegmentsByDetail[kDetailLevels] = {24, 16, 12, 8};

// Around and pole to pole on a round shape (rings even, so a capsule splits at its equator).
struct Rounding {
  int segments;
  int rings;
};

// Rings are two thirds of the segments, rounded down to even: 24 gives 16, 16 gives 10, 12 gives 8
// and 8 gives 4.
Rounding rounding(int detail) {
  const int segments = detailSegments(detail);
  return {segments, std::max(4, segments * 2 / 3 / 2 * 2)};
}

// u and v reach from the centre to the middle of an edge, so they are half the sides. The quad
// faces along their cross product; swapping them turns it round.
void addQuad(MeshData& d, Vec3 centre, Vec3 u, Vec3 v) {
  const Vec3 n = cross(u, v).normalized();
  const auto base = static_cast<uint32_t>(d.vertices.size());
  for (Vec3 corner : {centre - u - v, centre + u - v, centre + u + v, centre - u + v}) d.vertices.push_back({corner, n});
  d.indices.insert(d.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

MeshData box() {
  MeshData d;
  const float h = 0.5f;
  addQuad(d, {h, 0, 0}, {0, 0, -h}, {0, h, 0});
  addQuad(d, {-h, 0, 0}, {0, 0, h}, {0, h, 0});
  addQuad(d, {0, h, 0}, {h, 0, 0}, {0, 0, -h});
  addQuad(d, {0, -h, 0}, {h, 0, 0}, {0, 0, h});
  addQuad(d, {0, 0, h}, {h, 0, 0}, {0, h, 0});
  addQuad(d, {0, 0, -h}, {-h, 0, 0}, {0, h, 0});
  return d;
}

MeshData plane() {
  MeshData d;
  addQuad(d, {0, 0, 0}, {0.5f, 0, 0}, {0, 0, -0.5f});
  return d;
}

// Runs from +x towards +z; i equal to segments comes back to the start.
Vec3 ringPoint(int i, int segments, float radius, float y) {
  const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
  return {radius * std::cos(a), y, radius * std::sin(a)};
}

// A flat disc closing a cylinder; `up` tells which way it faces.
void addDisc(MeshData& d, int segments, float y, bool up) {
  const Vec3 n{0, up ? 1.0f : -1.0f, 0};
  const auto centre = static_cast<uint32_t>(d.vertices.size());
  d.vertices.push_back({{0, y, 0}, n});
  for (int i = 0; i < segments; ++i) d.vertices.push_back({ringPoint(i, segments, 0.5f, y), n});
  const auto count = static_cast<uint32_t>(segments);
  for (uint32_t i = 0; i < count; ++i) {
    // The rim has no doubled point, so the last triangle wraps to the first one.
    uint32_t a = centre + 1 + i, b = centre + 1 + (i + 1) % count;
    if (up) d.indices.insert(d.indices.end(), {centre, b, a});
    else d.indices.insert(d.indices.end(), {centre, a, b});
  }
}

MeshData cylinder(int segments) {
  MeshData d;
  // One column more than segments: the last repeats the first's place, so the indices below need
  // no wrap.
  for (int i = 0; i <= segments; ++i) {
    Vec3 n = ringPoint(i, segments, 1, 0);
    d.vertices.push_back({ringPoint(i, segments, 0.5f, -0.5f), n});
    d.vertices.push_back({ringPoint(i, segments, 0.5f, 0.5f), n});
  }
  for (uint32_t i = 0; i < static_cast<uint32_t>(segments); ++i) {
    uint32_t b0 = 2 * i, t0 = b0 + 1, b1 = b0 + 2, t1 = b0 + 3;
    d.indices.insert(d.indices.end(), {b0, t0, t1, b0, t1, b1});
  }
  addDisc(d, segments, 0.5f, true);
  addDisc(d, segments, -0.5f, false);
  return d;
}

// A sphere of radius 0.5 whose upper half is lifted by `stretch` and lower half lowered by
// it: 0 gives the sphere, 0.5 the capsule.
MeshData roundBody(float stretch, Rounding shape) {
  MeshData d;
  const int rings = shape.rings, segments = shape.segments;
  // Two equator rings when stretched, so the straight part has vertical normals.
  const int rows = rings + (stretch > 0 ? 1 : 0);
  for (int r = 0; r <= rows; ++r) {
    // With 8 rings and a stretch of 0.5, rows 4 and 5 both take ring 4, one lifted to 0.5, the
    // other lowered to -0.5.
    const int ring = r <= rings / 2 ? r : r - (stretch > 0 ? 1 : 0);
    const float polar = kPi * static_cast<float>(ring) / static_cast<float>(rings);  // 0 at the top
    const float y = 0.5f * std::cos(polar);
    const float radius = 0.5f * std::sin(polar);
    const float lift = r <= rings / 2 ? stretch : -stretch;
    for (int i = 0; i <= segments; ++i) {
      Vec3 p = ringPoint(i, segments, radius, y);
      // The normal comes from the point before the lift, while it is still on the sphere around
      // the origin.
      d.vertices.push_back({{p.x, p.y + lift, p.z}, (p * 2).normalized()});
    }
  }
  const auto stride = static_cast<uint32_t>(segments + 1);
  for (uint32_t r = 0; r < static_cast<uint32_t>(rows); ++r)
    for (uint32_t i = 0; i < static_cast<uint32_t>(segments); ++i) {
      // a and b are on the upper row, c and e below them. A pole's row shrinks to a point, so one
      // triangle of each pair there has practically no area.
      uint32_t a = r * stride + i, b = a + 1, c = a + stride, e = c + 1;
      d.indices.insert(d.indices.end(), {a, b, e, a, e, c});
    }
  return d;
}

}  // namespace

bool hasDetailLevels(MeshShape shape) {
  return shape == MeshShape::Cylinder || shape == MeshShape::Capsule || shape == MeshShape::Sphere;
}

int detailSegments(int detail) { return kSegmentsByDetail[std::clamp(detail, 0, kDetailLevels - 1)]; }

MeshData buildPrimitive(MeshShape shape, int detail) {
  switch (shape) {
    case MeshShape::Box: return box();
    case MeshShape::Cylinder: return cylinder(detailSegments(detail));
    case MeshShape::Capsule: return roundBody(0.5f, rounding(detail));
    case MeshShape::Sphere: return roundBody(0, rounding(detail));
    case MeshShape::Plane: return plane();
  }
  return box();
}

Vec3 primitiveScale(MeshShape shape, Vec3 size) {
  // The unit capsule is 2 tall, so a size.y of 3 scales by 1.5, which stretches the round ends
  // too.
  if (shape == MeshShape::Capsule) return {size.x, size.y / 2, size.z};
  return size;
}

float primitiveBoundingRadius(MeshShape shape) {
  // Farthest distance from the origin: a box's corner at about 0.87, a cylinder's rim or a plane's
  // corner at about 0.71, a capsule's tip at 0.5 + 0.5.
  switch (shape) {
    case MeshShape::Box: return std::sqrt(3.0f) / 2;
    case MeshShape::Cylinder:
    case MeshShape::Plane: return std::sqrt(2.0f) / 2;
    case MeshShape::Capsule: return 1.0f;
    case MeshShape::Sphere: return 0.5f;
  }
  return 1.0f;
}

}  // namespace eng
