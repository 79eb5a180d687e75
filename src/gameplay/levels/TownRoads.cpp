#include "gameplay/levels/TownRoads.h"

#include <algorithm>
#include <cmath>

namespace levels {

namespace {

constexpr int kLinkSegments = 10;

// A junction with more than one road takes the turning room out of the lanes; at a dead end
// the lane runs to the end of the road.
float laneCut(const TownPlan& plan, int junction) {
  const float c = plan.clearance(junction);
  return c > 0 ? c + plan.turnRoom : 0;
}

std::vector<Vec2> laneAlong(const TownPlan& plan, std::vector<Vec2> centre, int from, int to) {
  return trimPolyline(offsetPolyline(centre, plan.laneOffset), laneCut(plan, from), laneCut(plan, to));
}

// From the end of one lane (heading u) to the start of the next (heading w): straight on when
// they line up, else a curve that leaves and arrives along the lanes.
std::vector<Vec2> across(Vec2 p, Vec2 u, Vec2 q, Vec2 w) {
  if (dot2(u, w) > 0.995f && std::fabs(cross2(u, q - p)) < 0.5f) return {p, q};
  return cubicCurve(p, u, q, w, kLinkSegments);
}

}  // namespace

RoadGraph buildRoadGraph(const TownPlan& plan) {
  RoadGraph g;
  struct Made {
    int lane;
    int road;
  };
  std::vector<Made> made;
  for (size_t r = 0; r < plan.roads.size(); ++r) {
    const TownRoad& road = plan.roads[r];
    const std::string& a = plan.junctions[static_cast<size_t>(road.from)].name;
    const std::string& b = plan.junctions[static_cast<size_t>(road.to)].name;
    made.push_back({g.addLane({road.name, a, b, laneAlong(plan, road.centre, road.from, road.to), 0, {}}),
                    static_cast<int>(r)});
    if (!road.oneWay) {
      std::vector<Vec2> back(road.centre.rbegin(), road.centre.rend());
      made.push_back({g.addLane({road.name, b, a, laneAlong(plan, back, road.to, road.from), 0, {}}),
                      static_cast<int>(r)});
    }
  }
  for (const Made& in : made)
    for (const Made& out : made) {
      const Lane& li = g.lane(in.lane);
      const Lane& lo = g.lane(out.lane);
      if (in.road == out.road || li.to != lo.from) continue;
      const size_t n = li.points.size();
      const Vec2 u = normalized2(li.points[n - 1] - li.points[n - 2]);
      const Vec2 w = normalized2(lo.points[1] - lo.points[0]);
      g.link(in.lane, out.lane, across(li.points.back(), u, lo.points.front(), w));
    }
  return g;
}

}  // namespace levels
