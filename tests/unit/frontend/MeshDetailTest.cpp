// Levels of detail by size on screen: the outline never moves by more than the budget when
// a shape switches level, and big shapes keep the finest level.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/frontend/MeshDetail.h"
#include "platform/frontend/PrimitiveMesh.h"

using namespace eng;

namespace {

// The outline of a sphere at `detail`: the smallest distance from the centre to its
// triangles' edges around the equator, as a fraction of the radius.
float equatorInset(int detail) {
  const MeshData d = buildPrimitive(MeshShape::Sphere, detail);
  float nearest = 1;
  for (size_t i = 0; i < d.indices.size(); i += 3)
    for (int k = 0; k < 3; ++k) {
      const Vec3 a = d.vertices[d.indices[i + k]].position, b = d.vertices[d.indices[i + (k + 1) % 3]].position;
      if (std::fabs(a.y) > 1e-4f || std::fabs(b.y) > 1e-4f) continue;
      const Vec3 mid = (a + b) * 0.5f;
      nearest = std::min(nearest, mid.length() / 0.5f);
    }
  return 1 - nearest;
}

TEST(MeshDetailTest, TheOutlineErrorIsWhatTheMeshesHave) {
  for (int detail = 0; detail < kDetailLevels; ++detail)
    EXPECT_NEAR(detailOutlineError(detail), equatorInset(detail), 1e-4f) << "detail " << detail;
}

TEST(MeshDetailTest, LevelsCoarsenAsShapesShrinkOnScreen) {
  EXPECT_EQ(detailForScreenRadius(400), 0);
  EXPECT_EQ(detailForScreenRadius(60), 0);
  EXPECT_EQ(detailForScreenRadius(1), kDetailLevels - 1);
  int previous = 0;
  for (float pixels = 200; pixels > 0.5f; pixels *= 0.9f) {
    const int detail = detailForScreenRadius(pixels);
    EXPECT_GE(detail, previous) << pixels << " px";
    previous = detail;
  }
  EXPECT_EQ(previous, kDetailLevels - 1);
}

TEST(MeshDetailTest, NoSwitchMovesTheOutlineByMoreThanTheBudget) {
  for (float pixels = 0.5f; pixels < 500; pixels *= 1.01f) {
    const int detail = detailForScreenRadius(pixels);
    const float moved = (detailOutlineError(detail) - detailOutlineError(0)) * pixels;
    EXPECT_LE(moved, kDetailPixelBudget + 1e-4f) << pixels << " px at detail " << detail;
  }
}

}  // namespace
