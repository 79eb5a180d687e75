// Paint on the town's roads: an edge line along each side, dashes down the middle of two-way
// roads and a stop line across each lane where it meets a junction, all kept off the junction
// plates. One drawn object per straight piece of road carries that piece's lines, each a flat
// quad.
#pragma once

#include "gameplay/levels/TownPlan.h"
#include "platform/engine/Object.h"

namespace levels {

constexpr float kChordTolerance = 0.12f;  // how far the town's straight pieces stray from its curves
constexpr float kPaintTop = 0.03f;        // above the road (0.02) and the junction plates
constexpr float kDash = 3, kDashGap = 6;  // metres

void paintRoads(const TownPlan& plan, eng::Object& town);

}  // namespace levels
