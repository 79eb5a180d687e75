// The town in the scene: ground, roads, junction plates, road markings and pavements (drawn
// only: the ground carries the wheels), kerbs, buildings, trees and lamp posts (solid, tagged
// "Env"; their windows, cornices and crowns drawn only), and the drive graph on the town's root
// (RoadNetwork).
#pragma once

#include <string>

#include "gameplay/levels/DocumentProblem.h"
#include "gameplay/levels/RoadGraph.h"
#include "gameplay/levels/TownPlan.h"
#include "platform/engine/Object.h"

namespace levels {

struct Town {
  TownPlan plan;
  RoadGraph graph;
  Problems problems;
  bool ok() const { return problems.empty(); }
};

// Reads and checks a town document: its plan, its drive graph, and what is wrong with either
// (a road too short for its junctions, a junction no road reaches).
Town readTown(const std::string& file);

// Builds the town's objects under a root named "Town" at the scene's root.
eng::Object& buildTown(const Town& town);

}  // namespace levels
