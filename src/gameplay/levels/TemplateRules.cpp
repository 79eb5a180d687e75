/*
 * Checks a built level tree against the rules of play and reports each breach at a document path,
 * without changing the tree. One walk sorts the objects into routes, fillers, brake zones and
 * hazards; the route's stops are then checked in order, and lastly the drive from the spawn point
 * through them. Brake zones and hazards are kept in shared lists, so the walk has to come before
 * the checks that read them. A fault in one stop does not end the checking, so one run can report
 * several.
 */
#include "gameplay/levels/TemplateRules.h"

#include <cmath>
#include <functional>

#include "gameplay/AllBusStop.h"
#include "gameplay/BusStop.h"
#include "gameplay/FailedColliderss.h"
#include "gameplay/LeftRightMove.h"
#include "gameplay/OnlyDrop.h"
#include "gameplay/leftRightMove2.h"
#include "gameplay/levels/RouteLegs.h"
#include "gameplay/starctBrakeTutorial.h"
#include "platform/physics/Colliders.h"

namespace levels {

namespace {

using eng::Object;

constexpr int kMaxSpots = 6;
constexpr float kBrakeZoneNear = 12, kBrakeZoneFar = 45, kBrakeZoneSideways = 3;
constexpr float kOnLane = 1.5f, kAlongLane = 15;  // metres and degrees
constexpr float kRoadHeight = 0, kOffRoad = 1;     // metres
// The widest bus is 2.55 m; it keeps within half a metre of its path, and a hazard half a
// metre beyond that.
constexpr float kClearOfPath = 1.3f + 0.5f + 0.5f;

// The ground a hazard can reach: a circle about `centre`.
struct Reach {
  Vec2 centre;
  float radius = 0;
};

// The circle encloses the box's footprint however it is turned about the vertical, so the test
// against a path needs no orientation.
Reach reachOf(const Object& o) {
  Reach r{flat(o.position()), 0};
  const eng::BoxCollider* box = o.get<eng::BoxCollider>();
  const eng::Vec3 scale = o.lossyScale();
  // Half the diagonal of the scaled footprint: a 3 by 4 m box at scale 1 gives 2.5 m. An object
  // without a box counts as 0.5 m.
  const float half = box ? 0.5f * std::hypot(box->size.x * scale.x, box->size.z * scale.z) : 0.5f;
  const Vec2 offset = box ? flat(o.transformPoint(box->center)) - r.centre : Vec2{};
  if (o.get<LeftRightMove>()) {
    // Swinging about its own origin: anything it carries sweeps a circle round it.
    r.radius = length2(offset) + half;
    return r;
  }
  // Without a swing the circle is centred on the box, which may lie off the object's origin.
  r.centre = r.centre + offset;
  r.radius = half;
  // The sign of delta does not matter here: the circle grows by its length, which covers a shift
  // to either side.
  if (const leftRightMove2* slide = o.get<leftRightMove2>()) r.radius += std::fabs(slide->delta);
  return r;
}

void forEach(const Object& o, const std::function<void(const Object&)>& fn) {
  fn(o);
  for (const auto& c : o.children()) forEach(*c, fn);
}

// Asks the object alone, not its children, so a trigger volume on a child part does not count.
bool hasTrigger(const Object& o) {
  for (const eng::Collider* c : o.getAll<eng::Collider>())
    if (c->isTrigger) return true;
  return false;
}

class Checker {
 public:
  Checker(const LoadedObjects& built, const Source& src, const TemplateContext& ctx)
      : built_(built), src_(src), ctx_(ctx) {}

  void run(const Object& spawn) {
    std::vector<const Object*> routes, fillers;
    // An object can land in several lists, but it enters hazards_ once, however many of the three
    // components it carries.
    forEach(*built_.root, [&](const Object& o) {
      if (o.get<AllBusStop>()) routes.push_back(&o);
      if (o.get<OnlyDrop>()) fillers.push_back(&o);
      if (o.get<starctBrakeTutorial>()) brakeZones_.push_back(&o);
      if (o.get<FailedColliderss>() || o.get<LeftRightMove>() || o.get<leftRightMove2>()) hazards_.push_back(&o);
    });
    // With no route, or several, there is no one sequence of stops to follow, so the remaining
    // checks are skipped.
    if (routes.size() != 1) {
      report(*built_.root, "a level has exactly one route (an AllBusStop), found " + std::to_string(routes.size()));
      return;
    }
    checkRoute(*routes[0], fillers);
    onLane(spawn, "/spawnPoint", "the spawn point");
    checkLegs(spawn, *routes[0]);
  }

 private:
  void checkRoute(const Object& route, const std::vector<const Object*>& fillers) {
    const auto& stops = route.children();
    if (stops.empty()) {
      report(route, "the route has no stops");
      return;
    }
    // onBoard adds up the spots of the pick stops passed so far: picks of 3 and 4 mean the drop
    // stop needs at least 7.
    int onBoard = 0, picks = 0;
    for (size_t i = 0; i < stops.size(); ++i) {
      const Object& o = *stops[i];
      const BusStop* stop = o.get<BusStop>();
      if (!stop) {
        report(o, "every child of the route is a stop (BusStop)");
        continue;
      }
      // Last goes by the place among all children, so a trailing child without a BusStop also
      // keeps the drop stop before it from counting as last.
      const bool last = i + 1 == stops.size();
      const int spots = static_cast<int>(stop->PersonsPosition.size());
      for (const auto& spot : stop->PersonsPosition)
        if (!spot) report(o, "a passenger spot is empty");
      if (!hasTrigger(o)) report(o, "a stop needs a trigger volume (a collider with isTrigger) on its own object");
      if (!stop->arrow || !stop->Rectengles) report(o, "a stop needs its arrow and its marker (Rectengles)");
      if (stop->busStopTypes == BusStop::BusStopType::Pick) {
        ++picks;
        onBoard += spots;
        if (!stop->BusPositionAtPickup) report(o, "a pick stop needs its parking spot (BusPositionAtPickup)");
        // The message spells out the 6, so it has to change along with kMaxSpots.
        if (spots < 1 || spots > kMaxSpots) report(o, "a pick stop has 1 to 6 passenger spots, this one " + std::to_string(spots));
        if (spots > ctx_.passengerTemplates)
          report(o, "a pick stop has no more spots than there are passenger templates (" +
                        std::to_string(ctx_.passengerTemplates) + ")");
        if (last) report(o, "the last stop of a route is a drop stop");
      } else {
        if (!stop->BusPositionAtDrop) report(o, "a drop stop needs its parking spot (BusPositionAtDrop)");
        if (!last) report(o, "a drop stop is the last of its route: it never gives the controls back");
        // No pick stop came before, so the passengers are those the template itself puts in, and
        // the spots set their number.
        if (picks == 0) {
          onBoard = spots;  // the bus starts full
          if (spots < 1 || spots > ctx_.passengerTemplates)
            report(o, "a drop-only route fills the bus with one passenger per spot: 1 to " +
                          std::to_string(ctx_.passengerTemplates) + " spots, this one " + std::to_string(spots));
        } else if (spots < onBoard) {
          report(o, "the drop stop has " + std::to_string(spots) + " spots for " + std::to_string(onBoard) +
                        " passengers on board");
        }
      }
      brakeZoneBefore(o);
      onLane(o, pathOf(o), "the stop");
    }
    if (picks == 0 && fillers.size() != 1)
      report(route, "a drop-only route needs one OnlyDrop to fill the bus, found " + std::to_string(fillers.size()));
    if (picks > 0 && !fillers.empty()) report(*fillers[0], "only a drop-only route fills the bus (OnlyDrop)");
  }

  // Every leg drivable, and no hazard in the way of any.
  void checkLegs(const Object& spawn, const Object& route) {
    // Reachability and clearance are both measured along lanes, so neither is checked without a
    // graph.
    if (!ctx_.graph) return;
    std::vector<const Object*> stops;
    for (const auto& c : route.children()) stops.push_back(c.get());
    for (const RouteLeg& leg : routeLegs(*ctx_.graph, spawn, stops)) {
      const std::string from = leg.from == &spawn ? "the spawn point" : leg.from->name;
      // With no path there is nothing to measure hazards against, so the leg is reported at its
      // destination and left.
      if (!leg.path) {
        report(*leg.to, "cannot be reached along the lanes from " + from);
        continue;
      }
      for (const Object* hazard : hazards_) {
        const Reach r = reachOf(*hazard);
        // The gap runs from the path to the edge of the circle: a centre 5 m away with radius 2.5
        // leaves 2.5 m and passes the 2.3 m needed, while radius 3 leaves 2 m and is reported for
        // this leg.
        const float gap = project(leg.path->points, r.centre).distance - r.radius;
        if (gap < kClearOfPath)
          report(*hazard, "reaches into the lanes the bus drives from " + from + " to " + leg.to->name + " (" +
                              std::to_string(gap) + " m from its path, " + std::to_string(kClearOfPath) + " m needed)");
      }
    }
  }

  void brakeZoneBefore(const Object& stop) {
    for (const Object* zone : brakeZones_) {
      // In the stop's own frame, -p.z is the distance before the stop: a zone at z -20 and x 1
      // counts, one at z -10 is too near. One fitting zone is enough, and it may serve several
      // stops.
      const eng::Vec3 p = stop.inverseTransformPoint(zone->position());
      if (hasTrigger(*zone) && -p.z >= kBrakeZoneNear && -p.z <= kBrakeZoneFar && std::fabs(p.x) <= kBrakeZoneSideways)
        return;
    }
    report(stop, "no brake zone (a starctBrakeTutorial trigger) on the lane 12 to 45 m before this stop");
  }

  void onLane(const Object& o, const std::string& path, const std::string& what) {
    // The town is flat: a point raised off the road can neither be driven to nor parked on.
    const float height = o.position().y - kRoadHeight;
    // Height is tested with or without a graph, and both ways: y 1.2 and y -1.2 are reported, y 1
    // still passes.
    if (std::fabs(height) > kOffRoad)
      src_.report(path, what + " is " + std::to_string(height) + " m off the road (y " + std::to_string(o.position().y) +
                            "; the road is at " + std::to_string(kRoadHeight) + ", within " + std::to_string(kOffRoad) +
                            " m)");
    if (!ctx_.graph) return;
    const Vec2 at = flat(o.position());
    const float heading = headingOf(flat(o.forward()));
    auto lane = ctx_.graph->locate(at, heading, kAlongLane);
    // Finding no lane for this heading and finding one more than 1.5 m away give the same report.
    if (!lane || lane->distance > kOnLane)
      src_.report(path, what + " is not on a lane of the town facing along it (at " + std::to_string(at.x) + ", " +
                            std::to_string(at.y) + ", heading " + std::to_string(heading) + ")");
  }

  // The nearest object with a path of its own in the document (prefab parts have none).
  std::string pathOf(const Object& o) const {
    for (const Object* p = &o; p; p = p->parent()) {
      auto it = built_.paths.find(p);
      if (it != built_.paths.end()) return it->second;
    }
    // Reached when neither the object nor an ancestor has a path, so that the report still points
    // somewhere.
    return "/root";
  }
  void report(const Object& o, const std::string& why) const { src_.report(pathOf(o), why); }

  // Held by reference, so a Checker must not outlive what it was made from; checkTemplate creates
  // and runs it in one statement.
  const LoadedObjects& built_;
  const Source& src_;
  const TemplateContext& ctx_;
  std::vector<const Object*> brakeZones_;
  std::vector<const Object*> hazards_;
};

}  // namespace

void checkTemplate(const LoadedObjects& built, const Object& spawnPoint, const Source& source,
                   const TemplateContext& context) {
  Checker(built, source, context).run(spawnPoint);
}

}  // namespace levels
