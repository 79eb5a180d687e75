#include "gameplay/levels/TownBuilder.h"

#include <algorithm>
#include <cmath>

#include "gameplay/levels/BuildingFacade.h"
#include "gameplay/levels/RoadMarkings.h"
#include "gameplay/levels/RoadNetwork.h"
#include "gameplay/levels/SceneryParts.h"
#include "gameplay/levels/TownRoads.h"
#include "gameplay/levels/TreeCrowns.h"
#include "platform/physics/Colliders.h"

namespace levels {

namespace {

using eng::MeshShape;
using eng::Object;
using eng::Vec3;

constexpr float kRoadTop = 0.02f;     // drawn just above the ground, which carries the wheels
constexpr float kKerbWidth = 0.3f, kKerbHeight = 0.15f;
constexpr float kPavementWidth = 5.5f, kPavementTop = 0.04f;  // drawn only: people stand on it, wheels never reach it
constexpr float kMinLane = 5;             // metres of lane a road keeps between its junctions
constexpr float kRoadsideMargin = 1.5f;   // from any road's edge to a tree or lamp

// A straight piece from a to b of the given width and height, its base at `base`: a solid box,
// or, drawn only, its top face alone (a flat piece shows nothing else, and two triangles cost
// the renderer a sixth of a box's).
Object& piece(const std::string& name, Object& parent, Vec2 a, Vec2 b, float width, float height, float base,
              eng::Color color, bool solid) {
  const Vec2 d = b - a;
  if (solid) return solidBox(name, &parent, lift((a + b) * 0.5f, base + height / 2), headingOf(d), {width, height, length2(d)},
                             color, "Env");
  Object& top = drawn(name, &parent, lift((a + b) * 0.5f, base + height), headingOf(d), MeshShape::Plane,
                      {width, 1, length2(d)}, color);
  top.get<eng::MeshRenderer>()->castShadows = false;
  return top;
}

// Roads are drawn only: the ground carries the wheels.
void buildRoads(const TownPlan& plan, Object& town) {
  Object& roads = Object::create("Roads", &town);
  for (const TownRoad& road : plan.roads) {
    const std::vector<Vec2> surface = chords(road.centre, kChordTolerance);
    for (size_t i = 1; i < surface.size(); ++i)
      piece(road.name + "_" + std::to_string(i), roads, surface[i - 1], surface[i], road.width, kRoadTop, 0,
            plan.colors.road, false);
  }
  for (size_t j = 0; j < plan.junctions.size(); ++j) {
    const float c = plan.clearance(static_cast<int>(j));
    if (c <= 0) continue;
    drawn("Junction_" + plan.junctions[j].name, &roads, lift(plan.junctions[j].at, kRoadTop / 2 + 0.002f), 0,
          MeshShape::Cylinder, {2 * c, kRoadTop, 2 * c}, plan.colors.road);
    // The corners between the roads paved, under the road and its plate.
    const float corner = 2 * (c + kKerbWidth + kPavementWidth);
    Object& corners = drawn("Corners_" + plan.junctions[j].name, &roads, lift(plan.junctions[j].at, kRoadTop * 0.3f), 0,
                            MeshShape::Cylinder, {corner, kRoadTop * 0.6f, corner}, plan.colors.pavement);
    corners.get<eng::MeshRenderer>()->castShadows = false;
  }
}

// Kerbs along both sides of every road, short of the junctions, and the pavement behind each
// kerb piece (drawn only, into `pavements`).
void buildKerbs(const TownPlan& plan, Object& town, Object& pavements) {
  Object& kerbs = Object::create("Kerbs", &town);
  int k = 0;
  for (const TownRoad& road : plan.roads) {
    const float from = plan.clearance(road.from), to = plan.clearance(road.to);
    for (float side : {1.0f, -1.0f}) {
      const auto edge =
          chords(trimPolyline(offsetPolyline(road.centre, side * (road.width + kKerbWidth) / 2), from, to), kChordTolerance);
      for (size_t i = 1; i < edge.size(); ++i) {
        const std::string n = std::to_string(k++);
        piece("Kerb" + n, kerbs, edge[i - 1], edge[i], kKerbWidth, kKerbHeight, 0, plan.colors.kerb, true);
        const Vec2 out = rightOf(normalized2(edge[i] - edge[i - 1])) * (side * (kKerbWidth + kPavementWidth) / 2);
        piece("Pavement" + n, pavements, edge[i - 1] + out, edge[i] + out, kPavementWidth, kPavementTop, 0,
              plan.colors.pavement, false);
      }
    }
  }
}

// Whether the ground point p lies on building b's footprint.
bool onFootprint(const TownBuilding& b, Vec2 p) {
  const Vec2 d = p - b.at, along = directionOf(b.yaw), across = rightOf(along);
  return std::fabs(dot2(d, across)) <= b.size.x / 2 && std::fabs(dot2(d, along)) <= b.size.y / 2;
}

// A wall facing a neighbour close by stays blind, as such walls are; every other wall gets
// windows.
Walls windowedWalls(const TownPlan& plan, size_t index) {
  constexpr float kNeighbour = 16;  // metres in front of a wall
  const TownBuilding& b = plan.buildings[index];
  const eng::Quat turn = eng::Quat::euler({0, b.yaw, 0});
  Walls out{true, true, true, true};
  for (size_t i = 0; i < kWallNormals.size(); ++i) {
    const Vec3 n = kWallNormals[i];
    const float half = std::fabs(n.x) > 0 ? b.size.x / 2 : b.size.y / 2;
    const Vec2 normal = flat(turn * n);
    for (float d = half + 1; d <= half + kNeighbour && out[i]; d += 3)
      for (size_t j = 0; j < plan.buildings.size() && out[i]; ++j)
        out[i] = j == index || !onFootprint(plan.buildings[j], b.at + normal * d);
  }
  return out;
}

void buildBuildings(const TownPlan& plan, Object& town) {
  Object& group = Object::create("Buildings", &town);
  for (size_t i = 0; i < plan.buildings.size(); ++i) {
    const TownBuilding& b = plan.buildings[i];
    const Vec3 size{b.size.x, b.size.z, b.size.y};
    addFacade(solidBox("Building" + std::to_string(i), &group, lift(b.at, b.size.z / 2), b.yaw, size, b.color, "Env"), size,
              b.color, plan.colors, windowedWalls(plan, i));
  }
}

// Trees and lamps stand off every road, not only off the one they line. A spot is measured
// only against the roads whose bounds, grown by the distance kept, come near it: every other
// road is further away than that (the extra centimetre keeps rounding from deciding).
class RoadClearance {
 public:
  explicit RoadClearance(const TownPlan& plan) : plan_(plan) {
    for (const TownRoad& r : plan.roads) {
      const float grow = keep(r) + 0.01f;
      Bounds b{{INFINITY, INFINITY}, {-INFINITY, -INFINITY}};
      for (Vec2 c : r.centre) {
        b.min = {std::min(b.min.x, c.x - grow), std::min(b.min.y, c.y - grow)};
        b.max = {std::max(b.max.x, c.x + grow), std::max(b.max.y, c.y + grow)};
      }
      if (r.centre.empty()) b = {{-INFINITY, -INFINITY}, {INFINITY, INFINITY}};  // measured as before
      bounds_.push_back(b);
    }
  }

  bool clear(Vec2 p) const {
    for (size_t i = 0; i < plan_.roads.size(); ++i) {
      const Bounds& b = bounds_[i];
      if (p.x < b.min.x || p.x > b.max.x || p.y < b.min.y || p.y > b.max.y) continue;
      const TownRoad& r = plan_.roads[i];
      if (project(r.centre, p).distance < keep(r)) return false;
    }
    return true;
  }

 private:
  struct Bounds {
    Vec2 min, max;
  };
  static float keep(const TownRoad& r) { return r.width / 2 + kRoadsideMargin; }

  const TownPlan& plan_;
  std::vector<Bounds> bounds_;
};

// A tree, or a lamp post whose arm reaches out toward `road` (the nearest point of its road).
void standing(const RoadsideRow& row, const TownPlan& plan, Object& parent, const std::string& name, Vec2 at, Vec2 road) {
  const TownColors& c = plan.colors;
  if (row.kind == RoadsideRow::Kind::Tree) {
    Object& tree = drawn(name, &parent, lift(at, 1.5f), 0, MeshShape::Cylinder, {0.4f, 3, 0.4f}, c.trunk);
    tree.tag = "Env";
    tree.add<eng::BoxCollider>().size = {0.4f, 3, 0.4f};
    growCrown(tree, 1.5f, at, c);
  } else {
    Object& lamp = drawn(name, &parent, lift(at, 3), 0, MeshShape::Cylinder, {0.2f, 6, 0.2f}, c.lamp);
    lamp.tag = "Env";
    lamp.add<eng::BoxCollider>().size = {0.2f, 6, 0.2f};
    Object& light = drawn("Light", &lamp, {0, 2.9f, 0}, headingOf(road - at), MeshShape::Box, {0.1f, 0.1f, 1.5f}, c.lamp);
    light.get<eng::MeshRenderer>()->offset = {0, 0, 0.75f};
    addMesh(light, MeshShape::Box, {0.34f, 0.16f, 0.7f}, {0, -0.02f, 1.45f}, c.lamp);
    addMesh(light, MeshShape::Box, {0.28f, 0.04f, 0.56f}, {0, -0.11f, 1.45f}, {1, 0.95f, 0.7f}, false);
  }
}

void buildRoadside(const TownPlan& plan, Object& town) {
  Object& group = Object::create("Roadside", &town);
  const RoadClearance roads(plan);
  int n = 0;
  for (const RoadsideRow& row : plan.roadside)
    for (int r : row.roads) {
      const TownRoad& road = plan.roads[static_cast<size_t>(r)];
      const float length = polylineLength(road.centre);
      const float first = plan.clearance(road.from) + row.every / 2;
      for (float s = first; s < length - plan.clearance(road.to); s += row.every) {
        Vec2 dir;
        const Vec2 p = pointAlong(road.centre, s, &dir);
        for (float side : {1.0f, -1.0f}) {
          if ((side > 0 && !row.right) || (side < 0 && !row.left)) continue;
          const Vec2 at = p + rightOf(dir) * (side * row.offset);
          if (roads.clear(at))
            standing(row, plan, group, (row.kind == RoadsideRow::Kind::Tree ? "Tree" : "Lamp") + std::to_string(n++), at, p);
        }
      }
    }
}

}  // namespace

Town readTown(const std::string& file) {
  Town town;
  auto doc = readJsonFile(file, town.problems);
  if (!doc) return town;
  const Source source{file, &town.problems};
  town.plan = readTownPlan(*doc, source);
  if (!town.ok()) return town;
  town.graph = buildRoadGraph(town.plan);
  for (size_t i = 0; i < town.graph.lanes().size(); ++i) {
    const Lane& lane = town.graph.lane(static_cast<int>(i));
    if (lane.length < kMinLane) {
      const int road = town.plan.roadIndex(lane.road);
      source.report(childPath(childPath("/roads", static_cast<size_t>(road)), "to"),
                    "road '" + lane.road + "' is too short for the junctions at its ends: " +
                        std::to_string(lane.length) + " m of lane left");
    }
  }
  for (size_t j = 0; j < town.plan.junctions.size(); ++j) {
    bool reached = false;
    for (const TownRoad& r : town.plan.roads) reached = reached || r.from == static_cast<int>(j) || r.to == static_cast<int>(j);
    if (!reached) source.report(childPath("/junctions", town.plan.junctions[j].name), "no road reaches this junction");
  }
  return town;
}

Object& buildTown(const Town& town) {
  const TownPlan& plan = town.plan;
  Object& root = Object::create("Town");
  root.add<RoadNetwork>().graph = town.graph;
  // Everything lying flat is drawn as its top face, one kind of mesh the renderer draws in
  // the order met here: what lies on the ground before the ground (paint before asphalt), so
  // the depth test leaves the pixels they hide unshaded. The solid objects keep their order.
  paintRoads(plan, root);
  buildRoads(plan, root);
  Object& pavements = Object::create("Pavements", &root);
  Object& ground = solidBox("Ground", &root, lift(plan.groundCenter, -0.5f), 0, {plan.groundSize.x, 1, plan.groundSize.y},
                            plan.colors.ground, "Untagged");
  auto* top = ground.get<eng::MeshRenderer>();
  top->shape = MeshShape::Plane;
  top->offset = {0, 0.5f, 0};
  top->castShadows = false;
  buildKerbs(plan, root, pavements);
  buildBuildings(plan, root);
  buildRoadside(plan, root);
  return root;
}

}  // namespace levels
