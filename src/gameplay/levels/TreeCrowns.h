// The crowns of the town's trees: a broad-leaved round in a shade of the crown colour, or a
// pine of three stacked, tapering tiers turned corner-on. Which kind, how large
// and which shade follow from where the tree stands, so the town looks the same every time.
#pragma once

#include "gameplay/levels/PlaneGeometry.h"
#include "gameplay/levels/TownPlan.h"
#include "platform/engine/Object.h"

namespace levels {

// Adds the crown as a child of `trunk`, whose centre stands `trunkHalf` metres above the ground.
void growCrown(eng::Object& trunk, float trunkHalf, Vec2 at, const TownColors& colors);

}  // namespace levels
