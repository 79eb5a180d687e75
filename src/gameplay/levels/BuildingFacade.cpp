#include "gameplay/levels/BuildingFacade.h"

#include <algorithm>
#include <cmath>

#include "gameplay/levels/SceneryParts.h"

namespace levels {

namespace {

using eng::MeshShape;
using eng::Vec3;

constexpr float kCornice = 0.9f;     // wall left above the top row
constexpr float kCorner = 1.2f;      // wall left at each corner beside the panes
constexpr float kPaneWidth = 5.5f;   // about; the piers share a wall out evenly
constexpr float kWindowHeight = 1.6f;
constexpr float kGlassProud = 0.04f;  // glass stands this far out of the wall, piers further
constexpr float kPierProud = 0.08f, kPierWidth = 0.45f;

// One wall's face: an object on the wall whose local y is the wall's outward normal, local z
// the world's up and local x along the wall, carrying flat quads laid on it.
struct Wall {
  eng::Object& face;
  float width;  // along the wall
  void quad(float along, float out, float up, float w, float h, eng::Color c) const {
    addMesh(face, MeshShape::Plane, {w, 1, h}, {along, out, up}, c, false);
  }
};

Wall wall(eng::Object& building, Vec3 size, Vec3 normal) {
  eng::Object& face = eng::Object::create("Face", &building);
  face.setLocalPosition(Vec3::scale(normal, size * 0.5f));
  face.setLocalRotation(eng::Quat::lookRotation({0, 1, 0}, normal));
  return {face, std::fabs(normal.x) > 0 ? size.z : size.x};
}

}  // namespace

int upperFloors(float height) {
  return std::max(0, static_cast<int>(std::floor((height - kGroundFloor - kCornice) / kUpperFloor)));
}

void addFacade(eng::Object& building, Vec3 size, eng::Color wallColour, const TownColors& colors, const Walls& windowed) {
  const float base = -size.y / 2;  // the ground, in the building's frame
  const int floors = upperFloors(size.y);
  auto row = [&](int f) { return base + kGroundFloor + kUpperFloor * (static_cast<float>(f) + 0.55f); };
  const float bottom = base + 0.4f, top = floors > 0 ? row(floors - 1) + kWindowHeight / 2 + 0.2f : base + 3.2f;
  const eng::Color pier = shaded(wallColour, 0.9f);
  for (size_t side = 0; side < kWallNormals.size(); ++side) {
    if (!windowed[side]) continue;
    const Wall w = wall(building, size, kWallNormals[side]);
    // Piers before glass, so the glass they hide is not shaded first: one set of piers from the
    // shop front to the top row cuts every row into panes.
    const float run = w.width - 2 * kCorner;
    const int panes = std::max(1, static_cast<int>(std::lround(run / kPaneWidth)));
    for (int i = 1; i < panes; ++i)
      w.quad(-run / 2 + run * static_cast<float>(i) / static_cast<float>(panes), kPierProud, (bottom + top) / 2, kPierWidth,
             top - bottom, pier);
    w.quad(0, kGlassProud, base + 1.75f, run, 2.5f, shaded(colors.glass, 0.8f));  // the shop front
    for (int f = 0; f < floors; ++f) w.quad(0, kGlassProud, row(f), run, kWindowHeight, colors.glass);
  }
  addMesh(building, MeshShape::Box, {size.x + 0.3f, 0.35f, size.z + 0.3f}, {0, size.y / 2 - 0.17f, 0}, colors.roof, false);
  addMesh(building, MeshShape::Box, {size.x * 0.3f, 1.8f, size.z * 0.25f}, {size.x * 0.15f, size.y / 2 + 0.9f, -size.z * 0.2f},
          colors.roof);
}

}  // namespace levels
