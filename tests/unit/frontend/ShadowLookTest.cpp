// The sun's shadow in a frame: a box floating over the ground, seen from straight above with
// the sun low to one side, darkens the ground on the side away from the sun and not the
// ground on the sunny side or far from it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "FrameAnalysis.h"
#include "TestDisplay.h"
#include "platform/console/ScriptRunner.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Object.h"

using namespace eng;
using namespace test;

namespace {

constexpr Color kGrass{0.3f, 0.6f, 0.25f, 1};
// Seen from 30 units up with a 60° field of view at 1280×720: pixels per world unit.
constexpr float kPixelsPerUnit = 360 / (30 * 0.57735f);

PixelImage frameFromAbove(bool boxCastsShadow) {
  Object& cam = Object::create("Main Camera");
  cam.tag = "MainCamera";
  cam.setLocalPosition({0, 30, 0});
  cam.setLocalRotation(Quat::lookRotation({0, -1, 0}, {0, 0, 1}));
  cam.add<Camera>();
  // The light comes from +x, about 63° up: the box's shadow falls towards -x.
  Object& sun = Object::create("Sun");
  sun.setLocalRotation(Quat::lookRotation(Vec3{-1, -2, 0}.normalized()));
  sun.add<DirectionalLight>();
  Object& ground = Object::create("Ground");
  auto& plane = ground.add<MeshRenderer>();
  plane.shape = MeshShape::Plane;
  plane.size = {60, 1, 60};
  plane.color = kGrass;
  Object& box = Object::create("Box");
  box.setLocalPosition({0, 3, 0});
  auto& mr = box.add<MeshRenderer>();
  mr.size = {2, 2, 2};
  mr.castShadows = boxCastsShadow;
  Engine::current().frame(1.0 / 60);

  const std::string path =
      (std::filesystem::temp_directory_path() / (std::string(boxCastsShadow ? "shadow-cast-" : "shadow-none-") + std::to_string(getpid()) + ".png")).string();
  std::ostringstream out;
  ScriptSession session("test", out);
  const ScriptResult r = session.run("screenshot \"" + path + "\"");
  EXPECT_EQ(r.exitCode, 0) << r.message;
  const LoadedPng png = loadPng(path);
  if (!std::getenv("BUSLINE_KEEP_SCREENSHOTS")) std::filesystem::remove(path);
  return png.ok ? png.image : PixelImage{};
}

// Mean brightness of a small square around the screen point `x`, `z` world units from the
// middle (which way each axis runs on screen does not matter to the checks).
double groundBrightness(const PixelImage& img, float x, float z) {
  const int px = static_cast<int>(640 + x * kPixelsPerUnit);
  const int py = static_cast<int>(360 - z * kPixelsPerUnit);
  double sum = 0;
  int n = 0;
  for (int y = py - 6; y < py + 6; ++y)
    for (int xx = px - 6; xx < px + 6; ++xx) {
      const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(img.width) + static_cast<size_t>(xx)) * 4;
      sum += img.rgba[i] + img.rgba[i + 1] + img.rgba[i + 2];
      ++n;
    }
  return sum / n;
}

TEST(ShadowLookTest, AFloatingBoxShadowsTheGroundAwayFromTheSun) {
  std::string why;
  ASSERT_TRUE(ensureDisplay(why)) << why;
  double shadowed = 0, sunny = 0, far = 0, uncast = 0;
  for (bool casts : {true, false}) {
    Engine engine;
    engine.device.screenWidth = 1280;
    engine.device.screenHeight = 720;
    const PixelImage img = frameFromAbove(casts);
    ASSERT_EQ(img.width, 1280);
    // Beside the box on either side; the shadow lies on one of them.
    const double left = groundBrightness(img, -2, 0), right = groundBrightness(img, 2, 0);
    if (casts) {
      shadowed = std::min(left, right);
      sunny = std::max(left, right);
      far = groundBrightness(img, -2, 8);
    } else {
      uncast = std::min(left, right);
    }
  }
  EXPECT_LT(shadowed, 0.8 * sunny) << "the ground beside the box on the side away from the sun is in shadow";
  EXPECT_NEAR(sunny, far, 0.05 * far) << "the sunny side is as bright as open ground";
  EXPECT_NEAR(uncast, far, 0.05 * far) << "a box that casts no shadow leaves the ground lit";
}

}  // namespace
