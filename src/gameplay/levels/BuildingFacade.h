// The look of a town building: a shop front of large panes, a row of window panes on every
// upper floor of all four walls, a cornice and a roof housing. Few meshes, all flat quads but
// the cornice and housing: on each wall, one long glass strip per row, cut into panes by the
// piers that cross every row at once. Drawn only: the building's collider stays its plain box.
#pragma once

#include <array>

#include "gameplay/levels/TownPlan.h"
#include "platform/engine/Object.h"

namespace levels {

constexpr float kGroundFloor = 4.2f, kUpperFloor = 3.4f;  // storey heights, metres

// Upper floors that fit a building of this height under its cornice.
int upperFloors(float height);

// The four walls by their outward normals in the building's frame, in the order of `Walls`.
inline constexpr std::array<eng::Vec3, 4> kWallNormals{{{0, 0, 1}, {0, 0, -1}, {1, 0, 0}, {-1, 0, 0}}};
using Walls = std::array<bool, 4>;

// `size` is the building's box in its own frame: width (x), height (y), depth (z), centred; the
// walls themselves are the caller's. Only the walls marked in `windowed` get panes; the others
// stay blind.
void addFacade(eng::Object& building, eng::Vec3 size, eng::Color wall, const TownColors& colors, const Walls& windowed);

}  // namespace levels
