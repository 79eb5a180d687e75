// Matrices of the renderer: the engine's +z-forward cameras seen through GL's clip space.
#include <gtest/gtest.h>

#include "platform/frontend/Mat4.h"

using namespace eng;

namespace {

// A point before the perspective divide; x / w and y / w give its place on screen.
struct Clip {
  float x, y, z, w;
};

// The point is taken as a column with w = 1, so the fourth column adds the translation. The bottom
// row gives the w that the clip test and the divide need.
Clip project(const Mat4& m, Vec3 p) {
  auto row = [&](int r) { return m.at(r, 0) * p.x + m.at(r, 1) * p.y + m.at(r, 2) * p.z + m.at(r, 3); };
  return {row(0), row(1), row(2), row(3)};
}

// Comparing with w avoids a division, and w > 0 turns away points behind the camera.
bool insideClip(Clip c) {
  return c.w > 0 && std::abs(c.x) <= c.w && std::abs(c.y) <= c.w && std::abs(c.z) <= c.w;
}

TEST(Mat4Test, TrsAppliesScaleThenRotationThenTranslation) {
  const Mat4 m = Mat4::trs({1, 2, 3}, Quat::euler({0, 90, 0}), {2, 1, 1});
  // Turning before scaling would leave the length at 1 and give z = 2 instead of 1.
  const Vec3 p = m.transformPoint({1, 0, 0});  // scaled to 2, turned onto -z, moved
  EXPECT_NEAR(p.x, 1, 1e-5f);
  EXPECT_NEAR(p.y, 2, 1e-5f);
  EXPECT_NEAR(p.z, 1, 1e-5f);
}

TEST(Mat4Test, CameraSeesWhatIsInFrontAndUpIsUp) {
  const Vec3 eye{0, 1, -10};
  const Quat look = Quat::lookRotation({0, 0, 1});
  // The product works from right to left: the view brings a world point into camera space, then
  // the projection takes it to clip space.
  const Mat4 vp = Mat4::perspective(60, 16.0f / 9, 0.3f, 100) * Mat4::view(eye, look);
  EXPECT_TRUE(insideClip(project(vp, {0, 1, 0})));
  EXPECT_FALSE(insideClip(project(vp, {0, 1, -20}))) << "behind the camera";
  const Clip above = project(vp, {0, 3, 0});
  EXPECT_GT(above.y / above.w, 0) << "higher in the world is higher on screen";
  const Clip right = project(vp, {2, 1, 0});
  EXPECT_GT(right.x / right.w, 0) << "the camera's right is the screen's right";
}

TEST(Mat4Test, FarClipEndsTheView) {
  const Mat4 vp = Mat4::perspective(60, 1, 0.3f, 2) * Mat4::view({0, 0, 0}, Quat{});
  EXPECT_TRUE(insideClip(project(vp, {0, 0, 1.9f})));
  EXPECT_FALSE(insideClip(project(vp, {0, 0, 2.1f})));
}

TEST(Mat4Test, NearerPointsGetSmallerDepth) {
  const Mat4 vp = Mat4::perspective(60, 1, 0.3f, 100) * Mat4::view({0, 0, 0}, Quat{});
  const Clip near = project(vp, {0, 0, 5});
  const Clip far = project(vp, {0, 0, 50});
  // Depths are compared after the divide, as w differs between the two points.
  EXPECT_LT(near.z / near.w, far.z / far.w);
}

}  // namespace
