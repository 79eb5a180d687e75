// The drives a route asks for: from the spawn point to the first stop, then from each stop's
// parking spot to the next stop, each the shortest way along the lanes.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "gameplay/levels/RoadGraph.h"
#include "platform/engine/Object.h"

namespace levels {

// Where a stop wants the bus: the centre of its trigger volume (the stop itself without one).
eng::Vec3 stopPoint(const eng::Object& stop);

// The shortest drive from `at` (heading `heading`) to the stop; nothing when there is none.
std::optional<DrivePath> driveToStop(const RoadGraph& graph, Vec2 at, float heading, const eng::Object& stop);

struct RouteLeg {
  const eng::Object* from;  // the spawn point or a stop
  const eng::Object* to;    // a stop
  std::optional<DrivePath> path;
};

std::vector<RouteLeg> routeLegs(const RoadGraph& graph, const eng::Object& spawn,
                                const std::vector<const eng::Object*>& stops);

}  // namespace levels
