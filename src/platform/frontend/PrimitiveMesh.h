// Geometry of the primitive shapes, built on the CPU once: positions and outward normals,
// triangles wound counter-clockwise seen from outside (right-handed cross product).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/MeshRenderer.h"

namespace eng {

struct MeshVertex {
  Vec3 position;
  Vec3 normal;
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;
};

// Round shapes (cylinders, capsules, spheres) come in levels of detail: 0 is the finest, 24
// segments around; each further level has fewer, down to 8. Boxes and planes have one.
constexpr int kDetailLevels = 4;
bool hasDetailLevels(MeshShape shape);
int detailSegments(int detail);  // segments around a round shape at that level

// Unit extents: a box of edge 1, a cylinder and a sphere of diameter 1 (the cylinder 1 tall),
// a capsule of diameter 1 and height 2, a 1×1 plane facing up; all centred on the origin.
MeshData buildPrimitive(MeshShape shape, int detail = 0);

// Scale from the unit mesh to a MeshRenderer's `size`.
Vec3 primitiveScale(MeshShape shape, Vec3 size);

// Radius of the sphere around the unit mesh, for culling.
float primitiveBoundingRadius(MeshShape shape);

}  // namespace eng
