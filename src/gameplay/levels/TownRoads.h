// The drive graph of a town plan: a lane each way along every two-way road (one along a
// one-way road), kept clear of the junctions, and at every junction a curved link from each
// arriving lane to each leaving lane of another road (no U-turns).
#pragma once

#include "gameplay/levels/RoadGraph.h"
#include "gameplay/levels/TownPlan.h"

namespace levels {

RoadGraph buildRoadGraph(const TownPlan& plan);

}  // namespace levels
