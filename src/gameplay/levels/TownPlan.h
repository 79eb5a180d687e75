// The town as data (assets/town.json): one street network shared by every level, and the
// scenery along it.
//
//   { "ground": { "center": [x, z], "size": [w, d], "color": ... },
//     "roadWidth": 10, "laneOffset": 2.5, "turnRoom": 10, "colors": { "road", "kerb", "glass", ... },
//     "junctions": { "NAME": [x, z], ... },
//     "roads": [ { "name", "from", "to", "width"?, "oneWay"?,
//                  "via": [[x, z], ...]  or  "curve": [cx, cz] (an arc about that centre) } ],
//     "buildings": [ { "at": [x, z], "size": [w, d, h], "yaw"?, "color"? } ],
//     "roadside": [ { "kind": "tree" | "lamp", "roads": ["NAME", ...] | "all", "every": m,
//                     "offset": m, "sides": "both" | "right" | "left" } ] }
//
// Roads run from junction to junction; every two-way road has a lane each way, `laneOffset`
// right of its centre line, and one-way roads a single lane from `from` to `to`. Lanes stop
// `turnRoom` metres short of a junction's kerbs, so a long bus turning across it has room.
#pragma once

#include <string>
#include <vector>

#include "gameplay/levels/DocumentValues.h"
#include "gameplay/levels/PlaneGeometry.h"

namespace levels {

struct TownJunction {
  std::string name;
  Vec2 at;
};

struct TownRoad {
  std::string name;
  int from = -1, to = -1;    // junction indexes
  float width = 10;
  bool oneWay = false;
  std::vector<Vec2> centre;  // from junction `from` to junction `to`, arcs sampled
};

struct TownBuilding {
  Vec2 at;
  eng::Vec3 size;  // width (x), depth (z), height
  float yaw = 0;
  eng::Color color;
};

struct RoadsideRow {
  enum class Kind { Tree, Lamp } kind = Kind::Tree;
  std::vector<int> roads;  // road indexes
  float every = 25;
  float offset = 10;       // metres from the centre line
  bool right = true, left = true;
};

struct TownColors {
  eng::Color ground{0.33f, 0.47f, 0.29f};
  eng::Color road{0.24f, 0.24f, 0.26f};
  eng::Color kerb{0.7f, 0.7f, 0.68f};
  eng::Color building{0.7f, 0.64f, 0.55f};
  eng::Color trunk{0.4f, 0.28f, 0.16f};
  eng::Color crown{0.2f, 0.5f, 0.22f};
  eng::Color lamp{0.3f, 0.32f, 0.35f};
  eng::Color pine{0.18f, 0.37f, 0.23f};
  eng::Color marking{0.91f, 0.9f, 0.86f};   // painted lines
  eng::Color pavement{0.62f, 0.61f, 0.58f};
  eng::Color glass{0.25f, 0.35f, 0.44f};    // windows
  eng::Color roof{0.36f, 0.34f, 0.32f};     // cornices and roof housings
};

struct TownPlan {
  Vec2 groundCenter;
  Vec2 groundSize{400, 400};
  float laneOffset = 2.5f;
  float turnRoom = 10;
  TownColors colors;
  std::vector<TownJunction> junctions;
  std::vector<TownRoad> roads;
  std::vector<TownBuilding> buildings;
  std::vector<RoadsideRow> roadside;

  int junctionIndex(const std::string& name) const;  // -1 when there is none
  int roadIndex(const std::string& name) const;
  // How far from a junction's centre its roads keep their kerbs and lanes clear.
  float clearance(int junction) const;
  // Each junction's clearance, worked out by readTownPlan once every road is read: the town's
  // pieces ask for it some two thousand times.
  std::vector<float> clearances;
};

// Reads a town document; problems go to `source` with their JSON pointers.
TownPlan readTownPlan(const Json& doc, const Source& source);

}  // namespace levels
