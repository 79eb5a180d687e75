#include "platform/frontend/PrimitiveMesh.h"

#include <cmath>

namespace eng {

namespace {

constexpr int kSegments = 24;  // around round shapes
constexpr int kRings = 16;     // pole to pole on spheres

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

Vec3 ringPoint(int i, float radius, float y) {
  const float a = 2 * kPi * static_cast<float>(i) / kSegments;
  return {radius * std::cos(a), y, radius * std::sin(a)};
}

// A flat disc closing a cylinder; `up` tells which way it faces.
void addDisc(MeshData& d, float y, bool up) {
  const Vec3 n{0, up ? 1.0f : -1.0f, 0};
  const auto centre = static_cast<uint32_t>(d.vertices.size());
  d.vertices.push_back({{0, y, 0}, n});
  for (int i = 0; i < kSegments; ++i) d.vertices.push_back({ringPoint(i, 0.5f, y), n});
  for (uint32_t i = 0; i < kSegments; ++i) {
    uint32_t a = centre + 1 + i, b = centre + 1 + (i + 1) % kSegments;
    if (up) d.indices.insert(d.indices.end(), {centre, b, a});
    else d.indices.insert(d.indices.end(), {centre, a, b});
  }
}

MeshData cylinder() {
  MeshData d;
  for (int i = 0; i <= kSegments; ++i) {
    Vec3 n = ringPoint(i, 1, 0);
    d.vertices.push_back({ringPoint(i, 0.5f, -0.5f), n});
    d.vertices.push_back({ringPoint(i, 0.5f, 0.5f), n});
  }
  for (uint32_t i = 0; i < kSegments; ++i) {
    uint32_t b0 = 2 * i, t0 = b0 + 1, b1 = b0 + 2, t1 = b0 + 3;
    d.indices.insert(d.indices.end(), {b0, t0, t1, b0, t1, b1});
  }
  addDisc(d, 0.5f, true);
  addDisc(d, -0.5f, false);
  return d;
}

// A sphere of radius 0.5 whose upper half is lifted by `stretch` and lower half lowered by
// it: 0 gives the sphere, 0.5 the capsule.
MeshData roundBody(float stretch) {
  MeshData d;
  // Two equator rings when stretched, so the straight part has vertical normals.
  const int rows = kRings + (stretch > 0 ? 1 : 0);
  for (int r = 0; r <= rows; ++r) {
    const int ring = r <= kRings / 2 ? r : r - (stretch > 0 ? 1 : 0);
    const float polar = kPi * static_cast<float>(ring) / kRings;  // 0 at the top
    const float y = 0.5f * std::cos(polar);
    const float radius = 0.5f * std::sin(polar);
    const float lift = r <= kRings / 2 ? stretch : -stretch;
    for (int i = 0; i <= kSegments; ++i) {
      Vec3 p = ringPoint(i, radius, y);
      d.vertices.push_back({{p.x, p.y + lift, p.z}, (p * 2).normalized()});
    }
  }
  const uint32_t stride = kSegments + 1;
  for (uint32_t r = 0; r < static_cast<uint32_t>(rows); ++r)
    for (uint32_t i = 0; i < kSegments; ++i) {
      uint32_t a = r * stride + i, b = a + 1, c = a + stride, e = c + 1;
      d.indices.insert(d.indices.end(), {a, b, e, a, e, c});
    }
  return d;
}

}  // namespace

MeshData buildPrimitive(MeshShape shape) {
  switch (shape) {
    case MeshShape::Box: return box();
    case MeshShape::Cylinder: return cylinder();
    case MeshShape::Capsule: return roundBody(0.5f);
    case MeshShape::Sphere: return roundBody(0);
    case MeshShape::Plane: return plane();
  }
  return box();
}

Vec3 primitiveScale(MeshShape shape, Vec3 size) {
  if (shape == MeshShape::Capsule) return {size.x, size.y / 2, size.z};
  return size;
}

float primitiveBoundingRadius(MeshShape shape) {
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
