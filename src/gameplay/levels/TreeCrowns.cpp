#include "gameplay/levels/TreeCrowns.h"

#include <cmath>
#include <cstdint>

#include "gameplay/levels/SceneryParts.h"

namespace levels {

namespace {

using eng::MeshShape;

// A well-mixed number from a place on a 10 cm grid.
uint32_t placeHash(Vec2 at) {
  uint32_t h = static_cast<uint32_t>(std::lround(at.x * 10)) * 73856093u ^ static_cast<uint32_t>(std::lround(at.y * 10)) * 19349663u;
  h ^= h >> 16;
  h *= 0x7feb352du;
  h ^= h >> 15;
  h *= 0x846ca68bu;
  h ^= h >> 16;
  return h;
}

// Eight bits of the hash, from 0 to 1.
float part(uint32_t h, int which) { return static_cast<float>((h >> (8 * which)) & 0xffu) / 255.0f; }

// One round, a little squat or tall: a second one would double the most expensive shape the
// town draws.
void broadLeaved(eng::Object& crown, float size, float stretch, eng::Color green) {
  addMesh(crown, MeshShape::Sphere, {3.4f * size, 3.0f * size * stretch, 3.4f * size}, {0, 0, 0}, green);
}

void pine(eng::Object& crown, float size, eng::Color green) {
  for (int tier = 0; tier < 3; ++tier) {
    const float t = static_cast<float>(tier);
    const float width = (3.0f - 0.85f * t) * size;
    addMesh(crown, MeshShape::Box, {width, 1.4f * size, width}, {0, 1.15f * t * size, 0}, shaded(green, 1 + 0.08f * t));
  }
}

}  // namespace

void growCrown(eng::Object& trunk, float trunkHalf, Vec2 at, const TownColors& colors) {
  const uint32_t h = placeHash(at);
  const float size = 0.8f + 0.4f * part(h, 1);
  const float tone = 0.88f + 0.24f * part(h, 2);
  eng::Object& crown = eng::Object::create("Crown", &trunk);
  if (part(h, 0) < 0.4f) {
    crown.setLocalPosition({0, 1.4f - trunkHalf + 0.7f * size, 0});  // the lowest tier from 1.4 m
    crown.setLocalEuler({0, 45, 0});
    pine(crown, size, shaded(colors.pine, tone));
  } else {
    crown.setLocalPosition({0, 2.1f - trunkHalf + 1.5f * size, 0});  // from 2.1 m, around the trunk's top
    broadLeaved(crown, size, 0.85f + 0.35f * part(h, 3), shaded(colors.crown, tone));
  }
}

}  // namespace levels
