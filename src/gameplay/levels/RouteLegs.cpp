/*
 * Turns a spawn point and ordered stops into drives over the lane graph, placing both ends of each
 * leg on lanes before asking for the path.
 */
#include "gameplay/levels/RouteLegs.h"

#include "platform/physics/Colliders.h"

namespace levels {

eng::Vec3 stopPoint(const eng::Object& stop) {
  for (const eng::Collider* c : stop.getAll<eng::Collider>())
    if (c->isTrigger) return stop.transformPoint(c->center);
  return stop.position();
}

std::optional<DrivePath> driveToStop(const RoadGraph& graph, Vec2 at, float heading, const eng::Object& stop) {
  auto from = graph.locate(at, heading);
  // The stop's facing rules out lanes running the other way, even when one is nearer.
  auto to = graph.locate(flat(stopPoint(stop)), headingOf(flat(stop.forward())));
  if (!from || !to) return std::nullopt;
  return graph.path(*from, *to);
}

std::vector<RouteLeg> routeLegs(const RoadGraph& graph, const eng::Object& spawn,
                                const std::vector<const eng::Object*>& stops) {
  // One leg per stop, in order; an unreachable stop keeps its leg, with an empty path.
  std::vector<RouteLeg> legs;
  const eng::Object* from = &spawn;
  for (const eng::Object* stop : stops) {
    // A served stop hands the bus back where it parked it: on the stop, facing along it.
    legs.push_back({from, stop, driveToStop(graph, flat(from->position()), headingOf(flat(from->forward())), *stop)});
    from = stop;
  }
  return legs;
}

}  // namespace levels
