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
constexpr float kPaneWidth = 4.0f;   // about; the piers share a wall out evenly
constexpr float kWindowHeight = 1.6f;
constexpr float kGlassProud = 0.04f;  // glass stands this far out of the wall, piers further
constexpr float kPierProud = 0.08f, kPierWidth = 0.45f;

eng::Color shade(eng::Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// Glass strips at height y (from the building's centre) through both pairs of opposite walls.
void glassRow(eng::Object& b, Vec3 size, float y, float height, eng::Color glass) {
  addMesh(b, MeshShape::Box, {size.x - 2 * kCorner, height, size.z + 2 * kGlassProud}, {0, y, 0}, glass, false);
  addMesh(b, MeshShape::Box, {size.x + 2 * kGlassProud, height, size.z - 2 * kCorner}, {0, y, 0}, glass, false);
}

// Piers along a wall `span` long, standing `height` tall around y: on the front and back walls
// (spread along x) or on the sides (spread along z).
void piers(eng::Object& b, Vec3 size, float span, bool alongX, float y, float height, eng::Color wall) {
  const float run = span - 2 * kCorner;
  const int panes = std::max(1, static_cast<int>(std::lround(run / kPaneWidth)));
  for (int i = 1; i < panes; ++i) {
    const float at = -run / 2 + run * static_cast<float>(i) / static_cast<float>(panes);
    if (alongX) addMesh(b, MeshShape::Box, {kPierWidth, height, size.z + 2 * kPierProud}, {at, y, 0}, wall, false);
    else addMesh(b, MeshShape::Box, {size.x + 2 * kPierProud, height, kPierWidth}, {0, y, at}, wall, false);
  }
}

}  // namespace

int upperFloors(float height) {
  return std::max(0, static_cast<int>(std::floor((height - kGroundFloor - kCornice) / kUpperFloor)));
}

void addFacade(eng::Object& building, Vec3 size, eng::Color wall, const TownColors& colors) {
  const float base = -size.y / 2;  // the ground, in the building's frame
  // The shop front: tall panes above a low wall, under a band of wall.
  glassRow(building, size, base + 1.75f, 2.5f, shade(colors.glass, 0.8f));
  const int floors = upperFloors(size.y);
  float top = base + 3.2f;
  for (int f = 0; f < floors; ++f) {
    const float y = base + kGroundFloor + kUpperFloor * (static_cast<float>(f) + 0.55f);
    glassRow(building, size, y, kWindowHeight, colors.glass);
    top = y + kWindowHeight / 2 + 0.2f;
  }
  // One set of piers, from the shop front to the top row, cuts every row into panes.
  const float bottom = base + 0.4f;
  const eng::Color pier = shade(wall, 0.9f);
  piers(building, size, size.x, true, (bottom + top) / 2, top - bottom, pier);
  piers(building, size, size.z, false, (bottom + top) / 2, top - bottom, pier);
  addMesh(building, MeshShape::Box, {size.x + 0.3f, 0.35f, size.z + 0.3f}, {0, size.y / 2 - 0.17f, 0}, colors.roof, false);
  addMesh(building, MeshShape::Box, {size.x * 0.3f, 1.8f, size.z * 0.25f}, {size.x * 0.15f, size.y / 2 + 0.9f, -size.z * 0.2f},
          colors.roof);
}

}  // namespace levels
