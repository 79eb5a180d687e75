/*
 * Registers the component for reflection; its lane and link counts are read from the graph on
 * demand.
 */
#include "gameplay/levels/RoadNetwork.h"

void RoadNetwork::reflect(eng::TypeBuilder<RoadNetwork>& t) {
  t.instance(&instance)
      .readOnly<int>("lanes", [](const RoadNetwork& r) { return static_cast<int>(r.graph.lanes().size()); })
      .readOnly<int>("links", [](const RoadNetwork& r) { return r.graph.linkCount(); });
}
ENG_REGISTER_TYPE(RoadNetwork);
