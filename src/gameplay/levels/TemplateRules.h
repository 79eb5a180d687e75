// What a level template must hold beyond well-formed objects, checked on the built tree:
//   - one route (AllBusStop) whose children are its stops, each a BusStop with a trigger
//     volume, a parking spot, a marker and an arrow;
//   - pick stops with 1 to 6 passenger spots (and no more than there are passenger templates);
//   - a drop stop last, with a spot for everyone who can be on board by then;
//   - a route without pick stops is a single drop stop, and the template fills the bus
//     (OnlyDrop) with no more passengers than there are templates; only such a route has one;
//   - a brake zone (starctBrakeTutorial trigger) on the lane 12 to 45 m before every stop;
//   - every stop and the spawn point at road height (the town is flat, its road at y = 0);
//   - with a drive graph: every stop and the spawn point on a lane, facing along it, each stop
//     reachable from the one before (from the spawn point, the first), and no crash object,
//     swinging or sliding obstacle reaching into the lanes the bus drives between them.
#pragma once

#include "gameplay/levels/RoadGraph.h"
#include "gameplay/levels/SceneDocument.h"

namespace levels {

struct TemplateContext {
  int passengerTemplates = 0;
  const RoadGraph* graph = nullptr;
};

void checkTemplate(const LoadedObjects& built, const eng::Object& spawnPoint, const Source& source,
                   const TemplateContext& context);

}  // namespace levels
