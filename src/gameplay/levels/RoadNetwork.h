// The town's drive graph in the scene: the component on the town's root that the autopilot
// (and anything else that drives) asks for lanes and paths. The last one created is the
// registered instance.
#pragma once

#include "gameplay/levels/RoadGraph.h"
#include "platform/engine/Component.h"
#include "platform/engine/Reflection.h"

class RoadNetwork : public eng::Component {
 public:
  static inline eng::Ref<RoadNetwork> instance;
  levels::RoadGraph graph;

  void created() override { instance = this; }

  static void reflect(eng::TypeBuilder<RoadNetwork>& t);
};
