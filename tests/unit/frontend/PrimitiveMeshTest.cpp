// The primitive shapes: closed where they should be, normals outward, sizes as documented.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/frontend/PrimitiveMesh.h"

using namespace eng;

namespace {

// Builds the primitive shapes with buildPrimitive and judges the returned vertices and indices as
// plain numbers. Extents, winding, normals and the bounding radius are checked at every detail
// level, and index counts are compared from one level to the next. The facing, radius and detail
// tests loop over this list, so a new shape reaches them only once it is added here; the extent
// and closed-shape tests hold lists of their own.
constexpr MeshShape kAll[] = {MeshShape::Box, MeshShape::Cylinder, MeshShape::Capsule, MeshShape::Sphere, MeshShape::Plane};

// Starts inside out, so the first vertex sets both ends. A mesh with no vertices leaves hi - lo at
// -2e9, which fails the size checks.
struct Extent {
  Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
};

Extent extentOf(const MeshData& d) {
  Extent e;
  for (const auto& v : d.vertices) {
    e.lo = {std::min(e.lo.x, v.position.x), std::min(e.lo.y, v.position.y), std::min(e.lo.z, v.position.z)};
    e.hi = {std::max(e.hi.x, v.position.x), std::max(e.hi.y, v.position.y), std::max(e.hi.z, v.position.z)};
  }
  return e;
}

TEST(PrimitiveMeshTest, UnitExtentsCentredOnTheOrigin) {
  const struct {
    MeshShape shape;
    Vec3 size;
  } expected[] = {{MeshShape::Box, {1, 1, 1}},     {MeshShape::Cylinder, {1, 1, 1}}, {MeshShape::Capsule, {1, 2, 1}},
                  {MeshShape::Sphere, {1, 1, 1}},  {MeshShape::Plane, {1, 0, 1}}};
  for (const auto& e : expected)
    for (int detail = 0; detail < kDetailLevels; ++detail) {
    const Extent x = extentOf(buildPrimitive(e.shape, detail));
    SCOPED_TRACE(std::string(MeshRenderer::shapeName(e.shape)) + " detail " + std::to_string(detail));
    EXPECT_NEAR(x.hi.x - x.lo.x, e.size.x, 1e-4f);
    EXPECT_NEAR(x.hi.y - x.lo.y, e.size.y, 1e-4f);
    EXPECT_NEAR(x.hi.z - x.lo.z, e.size.z, 1e-4f);
    // Opposite ends cancel out only when the shape is centred: -0.5 to 0.5 sums to 0, while 0 to 1
    // has the same width but sums to 1.
    EXPECT_NEAR(x.hi.x + x.lo.x, 0, 1e-4f);
    EXPECT_NEAR(x.hi.y + x.lo.y, 0, 1e-4f);
    EXPECT_NEAR(x.hi.z + x.lo.z, 0, 1e-4f);
  }
}

TEST(PrimitiveMeshTest, TrianglesFaceTheWayTheirNormalsPoint) {
  for (MeshShape shape : kAll)
    for (int detail = 0; detail < kDetailLevels; ++detail) {
    SCOPED_TRACE(std::string(MeshRenderer::shapeName(shape)) + " detail " + std::to_string(detail));
    const MeshData d = buildPrimitive(shape, detail);
    // Keeps i + 1 and i + 2 inside the index list in the loop below.
    ASSERT_EQ(d.indices.size() % 3, 0u);
    int checked = 0;
    for (size_t i = 0; i < d.indices.size(); i += 3) {
      const auto& a = d.vertices[d.indices[i]];
      const auto& b = d.vertices[d.indices[i + 1]];
      const auto& c = d.vertices[d.indices[i + 2]];
      // Its direction follows the order a, b, c, so swapping two indices flips the sign tested
      // below.
      const Vec3 face = cross(b.position - a.position, c.position - a.position);
      if (face.length() < 1e-7f) continue;  // the slivers at a sphere's poles
      EXPECT_GT(dot(face, a.normal + b.normal + c.normal), 0) << "triangle " << i / 3;
      ++checked;
    }
    // Without this, a mesh made of slivers alone would pass unchecked.
    EXPECT_GT(checked, 0);
  }
}

// The plane is left out because it encloses nothing, so it has no outward side to test against the
// origin.
TEST(PrimitiveMeshTest, ClosedShapesHaveOutwardUnitNormals) {
  for (MeshShape shape : {MeshShape::Box, MeshShape::Cylinder, MeshShape::Capsule, MeshShape::Sphere})
    for (int detail = 0; detail < kDetailLevels; ++detail) {
    SCOPED_TRACE(std::string(MeshRenderer::shapeName(shape)) + " detail " + std::to_string(detail));
    for (const auto& v : buildPrimitive(shape, detail).vertices) {
      EXPECT_NEAR(v.normal.length(), 1, 1e-4f);
      EXPECT_GE(dot(v.normal, v.position), 0);
    }
  }
}

TEST(PrimitiveMeshTest, ScaleTurnsTheUnitMeshIntoTheRendererSize) {
  EXPECT_EQ(primitiveScale(MeshShape::Box, {2, 3, 4}), (Vec3{2, 3, 4}));
  // The capsule's unit mesh is two tall, so its height halves.
  EXPECT_EQ(primitiveScale(MeshShape::Capsule, {1, 3, 1}), (Vec3{1, 1.5f, 1}));
}

TEST(PrimitiveMeshTest, BoundingRadiusHoldsEveryVertex) {
  for (MeshShape shape : kAll)
    for (int detail = 0; detail < kDetailLevels; ++detail) {
      // One radius per shape has to hold all its detail levels.
      const float r = primitiveBoundingRadius(shape);
      for (const auto& v : buildPrimitive(shape, detail).vertices) EXPECT_LE(v.position.length(), r + 1e-5f);
    }
}

TEST(PrimitiveMeshTest, RoundShapesGetCoarserWithEachLevelAndTheOthersHaveOne) {
  for (MeshShape shape : kAll) {
    SCOPED_TRACE(MeshRenderer::shapeName(shape));
    size_t previous = buildPrimitive(shape, 0).indices.size();
    for (int detail = 1; detail < kDetailLevels; ++detail) {
      // Counts indices, three to a triangle, which ranks the levels just the same.
      const size_t triangles = buildPrimitive(shape, detail).indices.size();
      if (hasDetailLevels(shape)) EXPECT_LT(triangles, previous) << "detail " << detail;
      else EXPECT_EQ(triangles, previous) << "detail " << detail;
      previous = triangles;
    }
  }
  EXPECT_EQ(detailSegments(0), 24);
  EXPECT_EQ(detailSegments(kDetailLevels - 1), 8);
}

}  // namespace
