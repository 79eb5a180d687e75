/*
 * Turns a town's JSON document into a TownPlan, reporting faults at their paths and mostly reading
 * on, so one pass can gather many. The order of reading matters: colours come first because
 * buildings fall back on them, junctions before the roads that name them, and roads before the
 * junction clearances and the roadside rows, which refer to roads by index. A plan may therefore
 * come back incomplete or with faulty values in it; readTown builds a graph only when no problem
 * was reported.
 */
#include "gameplay/levels/TownPlan.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include "platform/physics/Colliders.h"

namespace levels {

namespace {

constexpr float kArcStep = 4;  // metres between the sampled points of a curved road
constexpr float kTownReach = 10000;  // metres from the origin: a town, not a continent

// Failure is reported and clears ok, but success does not set it, so the caller must start it at
// true. The zero vector returned on failure is not a position to use.
Vec2 toVec2(const Json& j, const std::string& path, const Source& src, bool& ok) {
  std::string why;
  auto v = toValue(j, eng::ValueType::Vec2, eng::ValueType::None, why);
  if (!v) {
    src.report(path, why);
    ok = false;
    return {};
  }
  return *v->as<Vec2>();
}

// The arc about `c` from a to b, the shorter way round.
std::vector<Vec2> arc(Vec2 c, Vec2 a, Vec2 b) {
  // The radius is taken from a alone; b may lie on a slightly different one.
  const float r = length2(a - c);
  const float start = std::atan2(a.y - c.y, a.x - c.x);
  // The raw difference can go the long way round: from 170 to -170 degrees it is -340, and the
  // loops below bring it to 20.
  float sweep = std::atan2(b.y - c.y, b.x - c.x) - start;
  while (sweep > eng::kPi) sweep -= 2 * eng::kPi;
  while (sweep < -eng::kPi) sweep += 2 * eng::kPi;
  // A quarter turn of radius 20 m is about 31.4 m long, which gives 8 steps and so 9 points. The
  // minimum of 2 keeps a point between the ends of even a short arc.
  const int steps = std::max(2, static_cast<int>(std::ceil(std::fabs(sweep) * r / kArcStep)));
  std::vector<Vec2> out;
  for (int i = 0; i <= steps; ++i) {
    const float t = start + sweep * static_cast<float>(i) / static_cast<float>(steps);
    // The last point is b itself, not a computed one, so the road ends exactly on its junction
    // despite rounding or the tolerated difference in radii.
    out.push_back(i == steps ? b : Vec2{c.x + r * std::cos(t), c.y + r * std::sin(t)});
  }
  return out;
}

// Everything of the town lies within a town's reach of the origin: a point far out (a
// junction at 1e19 m) would make roads, and the trees along them, without end.
bool withinReach(Vec2 p, const std::string& path, const Source& src) {
  // Written as what is accepted, so a NaN coordinate fails the comparison and is reported too.
  if (std::fabs(p.x) <= kTownReach && std::fabs(p.y) <= kTownReach) return true;
  src.report(path, "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ") lies more than " +
                       std::to_string(static_cast<int>(kTownReach)) + " m from the origin");
  return false;
}

void readJunctions(const ObjectReader& top, TownPlan& plan) {
  const Json* list = top.get("junctions");
  if (!list) return;
  const std::string path = top.pathOf("junctions");
  if (!list->is_object()) {
    top.source().report(path, "expected an object of junction names and [x, z] positions, got " + describe(*list));
    return;
  }
  // A junction with a bad position is left out of the plan, so a road that names it gets a report
  // of its own as well.
  for (auto it = list->begin(); it != list->end(); ++it) {
    bool ok = true;
    Vec2 at = toVec2(it.value(), childPath(path, it.key()), top.source(), ok);
    if (ok && withinReach(at, childPath(path, it.key()), top.source())) plan.junctions.push_back({it.key(), at});
  }
}

// Gives -1 both for a missing key and for an unknown name; readRoad stops on it before using the
// index.
int junctionField(const ObjectReader& r, const char* key, const TownPlan& plan) {
  if (!r.require(key)) return -1;
  const std::string name = r.text(key, "");
  const int j = plan.junctionIndex(name);
  if (j < 0) r.source().report(r.pathOf(key), "junction '" + name + "' is not among the junctions");
  return j;
}

// The road joins the plan only at the very end. A bad width or a repeated name is reported but
// does not stop it, whereas faults that leave no usable centre line return early.
void readRoad(const ObjectReader& r, float defaultWidth, TownPlan& plan, std::set<std::string>& names) {
  if (!r.isObject()) return;
  TownRoad road;
  if (r.require("name")) {
    road.name = r.text("name", "");
    // insert tells whether the name was new, and the set is shared by all roads of the document.
    // Uniqueness matters because roadIndex returns the first match.
    if (!names.insert(road.name).second) r.source().report(r.pathOf("name"), "a second road named '" + road.name + "'");
  }
  road.from = junctionField(r, "from", plan);
  road.to = junctionField(r, "to", plan);
  road.width = r.number("width", defaultWidth);
  road.oneWay = r.flag("oneWay", false);
  if (road.width < 4 || road.width > 30) r.source().report(r.pathOf("width"), "a road is 4 to 30 m wide");
  // The indices are used on plan.junctions next, so -1 must not get past here.
  if (road.from < 0 || road.to < 0) return;
  if (road.from == road.to) {
    r.source().report(r.pathOf("to"), "a road must join two different junctions");
    return;
  }
  const Vec2 a = plan.junctions[static_cast<size_t>(road.from)].at, b = plan.junctions[static_cast<size_t>(road.to)].at;
  if (r.has("via") && r.has("curve")) {
    r.source().report(r.path(), "a road has either 'via' points or a 'curve' centre, not both");
    return;
  }
  // The centre line runs from the from junction to the to junction, and each branch below ends it
  // at b. It thus has at least two points, which clearance relies on.
  road.centre = {a};
  if (const Json* via = r.get("via")) {
    if (!via->is_array()) {
      r.source().report(r.pathOf("via"), "expected an array of [x, z] points, got " + describe(*via));
      return;
    }
    for (size_t i = 0; i < via->size(); ++i) {
      bool ok = true;
      Vec2 p = toVec2((*via)[i], childPath(r.pathOf("via"), i), r.source(), ok);
      // A point out of reach drops the whole road, while a malformed one is reported and skipped
      // so that the points after it are still read.
      if (ok && !withinReach(p, childPath(r.pathOf("via"), i), r.source())) return;
      if (ok) road.centre.push_back(p);
    }
    road.centre.push_back(b);
  } else if (const Json* curve = r.get("curve")) {
    bool ok = true;
    const Vec2 c = toVec2(*curve, r.pathOf("curve"), r.source(), ok);
    if (!ok || !withinReach(c, r.pathOf("curve"), r.source())) return;
    const float ra = length2(a - c), rb = length2(b - c);
    // For a 10 m road, radii of 20 and 20.3 m pass, 20 and 21 m differ too much, and 8 m is
    // tighter than the road is wide.
    if (std::fabs(ra - rb) > 0.5f || ra < road.width) {
      r.source().report(r.pathOf("curve"), "both ends of a curved road must lie on one circle about its centre, wider "
                                           "than the road (radii " + std::to_string(ra) + " and " +
                                           std::to_string(rb) + ")");
      return;
    }
    road.centre = arc(c, a, b);
  } else {
    road.centre.push_back(b);
  }
  // clearance normalizes the step between neighbouring points, and coinciding points would give it
  // no direction. Repeating a junction's own position as a via point is caught here.
  for (size_t i = 1; i < road.centre.size(); ++i)
    if (length2(road.centre[i] - road.centre[i - 1]) < 0.5f) {
      r.source().report(r.path(), "two points of the road lie less than 0.5 m apart");
      return;
    }
  plan.roads.push_back(std::move(road));
}

// Whether the physics world keeps a box of this size at scale 1 (it leaves out boxes too thin for
// its float arithmetic, such as 1e-45 m), with the world's own reason when it does not.
bool physicsKeepsBox(eng::Vec3 size, std::string& why) {
  // The collider is a local one, attached to no object; it serves only to ask whether a shape can
  // be made.
  eng::BoxCollider box;
  box.size = size;
  return box.makeShape({1, 1, 1}, why) != nullptr;
}

void readBuildings(const ObjectReader& top, TownPlan& plan) {
  const Json* list = top.get("buildings");
  if (!list) return;
  if (!list->is_array()) {
    top.source().report(top.pathOf("buildings"), "expected an array, got " + describe(*list));
    return;
  }
  for (size_t i = 0; i < list->size(); ++i) {
    ObjectReader b(top.source(), (*list)[i], childPath(top.pathOf("buildings"), i), {"at", "size", "yaw", "color"});
    if (!b.require("at") || !b.require("size")) continue;
    // Here size.y is the depth and size.z the height; buildBuildings swaps them for the engine's
    // box, where y is up.
    TownBuilding building{b.vec2("at", {}), b.vec3("size", {10, 10, 10}), b.number("yaw", 0),
                          b.color("color", plan.colors.building)};
    std::string why;
    // The tests form a chain, so a size gets one report at most, and the physics is asked only
    // about sizes that are positive and within the limit.
    if (building.size.x <= 0 || building.size.y <= 0 || building.size.z <= 0)
      top.source().report(b.pathOf("size"), "a building's width, depth and height must be positive");
    else if (std::max({building.size.x, building.size.y, building.size.z}) > 2 * kTownReach)
      top.source().report(b.pathOf("size"), "a building is at most " + std::to_string(static_cast<int>(2 * kTownReach)) +
                                                " m on each side (its facade is laid out window by window)");
    else if (!physicsKeepsBox(building.size, why))
      top.source().report(b.pathOf("size"), "the building's box would be left out of the physics world: " + why);
    // The result is ignored: a building too far out, like one with a bad size, is reported and
    // still added.
    withinReach(building.at, b.pathOf("at"), top.source());
    plan.buildings.push_back(building);
  }
}

void readRoadside(const ObjectReader& top, TownPlan& plan) {
  const Json* list = top.get("roadside");
  if (!list) return;
  if (!list->is_array()) {
    top.source().report(top.pathOf("roadside"), "expected an array, got " + describe(*list));
    return;
  }
  for (size_t i = 0; i < list->size(); ++i) {
    ObjectReader r(top.source(), (*list)[i], childPath(top.pathOf("roadside"), i),
                   {"kind", "roads", "every", "offset", "sides"});
    if (!r.require("kind") || !r.require("roads")) continue;
    RoadsideRow row;
    const std::string kind = r.text("kind", "");
    // An unknown kind is reported and the row keeps its default one.
    if (kind == "lamp") row.kind = RoadsideRow::Kind::Lamp;
    else if (kind != "tree") r.source().report(r.pathOf("kind"), "expected \"tree\" or \"lamp\", got '" + kind + "'");
    const Json& roads = *r.get("roads");
    // Expands to the roads that made it into the plan, so a road dropped for a fault is not lined.
    if (roads == "all") {
      for (size_t k = 0; k < plan.roads.size(); ++k) row.roads.push_back(static_cast<int>(k));
    } else if (roads.is_array()) {
      for (size_t k = 0; k < roads.size(); ++k) {
        // An entry that is not a string is treated like an unknown name, which avoids converting
        // it.
        const int road = roads[k].is_string() ? plan.roadIndex(roads[k].get<std::string>()) : -1;
        if (road < 0) r.source().report(childPath(r.pathOf("roads"), k), "names no road of the town");
        else row.roads.push_back(road);
      }
    } else {
      r.source().report(r.pathOf("roads"), "expected \"all\" or an array of road names, got " + describe(roads));
    }
    row.every = r.number("every", row.every);
    row.offset = r.number("offset", row.offset);
    // buildRoadside advances by this distance along the road, so zero or a negative value would
    // keep its loop from ending.
    if (row.every < 2) r.source().report(r.pathOf("every"), "things along a road stand at least 2 m apart");
    const std::string sides = r.text("sides", "both");
    // Each side is on unless the other one is named, so "both" and a misspelt value turn on both;
    // the misspelt one is reported below.
    row.right = sides != "left";
    row.left = sides != "right";
    if (sides != "both" && sides != "left" && sides != "right")
      r.source().report(r.pathOf("sides"), "expected \"both\", \"left\" or \"right\", got '" + sides + "'");
    plan.roadside.push_back(std::move(row));
  }
}

void readColors(const ObjectReader& top, TownColors& c) {
  const Json* node = top.get("colors");
  if (!node) return;
  ObjectReader r(top.source(), *node, top.pathOf("colors"),
                 {"ground", "road", "kerb", "building", "trunk", "crown", "lamp", "pine", "marking", "pavement", "glass", "roof"});
  // Each colour passes its current value as the fallback, so a key left out keeps the default.
  c.ground = r.color("ground", c.ground);
  c.road = r.color("road", c.road);
  c.kerb = r.color("kerb", c.kerb);
  c.building = r.color("building", c.building);
  c.trunk = r.color("trunk", c.trunk);
  c.crown = r.color("crown", c.crown);
  c.lamp = r.color("lamp", c.lamp);
  c.pine = r.color("pine", c.pine);
  c.marking = r.color("marking", c.marking);
  c.pavement = r.color("pavement", c.pavement);
  c.glass = r.color("glass", c.glass);
  c.roof = r.color("roof", c.roof);
}

}  // namespace

// Compares names exactly and returns the first match, or -1, which callers must check before
// indexing.
int TownPlan::junctionIndex(const std::string& name) const {
  for (size_t i = 0; i < junctions.size(); ++i)
    if (junctions[i].name == name) return static_cast<int>(i);
  return -1;
}

int TownPlan::roadIndex(const std::string& name) const {
  for (size_t i = 0; i < roads.size(); ++i)
    if (roads[i].name == name) return static_cast<int>(i);
  return -1;
}

float TownPlan::clearance(int junction) const {
  // Answers from the table once readTownPlan has filled it; until then the value is worked out
  // from the roads.
  if (junction >= 0 && static_cast<size_t>(junction) < clearances.size()) return clearances[static_cast<size_t>(junction)];
  // The directions in which roads leave the junction, and the widest of them.
  std::vector<Vec2> out;
  float width = 0;
  for (const TownRoad& r : roads) {
    // Both cases give the direction pointing away from the junction, taken from the road's piece
    // nearest to it, so a curved road counts by how it leaves and not by where it leads.
    if (r.from == junction) out.push_back(normalized2(r.centre[1] - r.centre[0]));
    else if (r.to == junction) out.push_back(normalized2(r.centre[r.centre.size() - 2] - r.centre.back()));
    else continue;
    width = std::max(width, r.width);
  }
  if (out.size() < 2) return 0;  // a dead end: the road runs to its very end
  // Two roads meeting at a sharp angle overlap further out than two at right angles: edges of
  // roads w wide that meet at angle a cross w/2 / tan(a/2) from the centre.
  float sharpest = eng::kPi;
  // The sharpest angle of any pair decides. Rounding can push the dot product of two unit vectors
  // just past 1, where acos gives NaN, hence the clamp.
  for (size_t i = 0; i < out.size(); ++i)
    for (size_t k = i + 1; k < out.size(); ++k)
      sharpest = std::min(sharpest, std::acos(std::clamp(dot2(out[i], out[k]), -1.0f, 1.0f)));
  // Two 10 m roads at right angles give 5 / tan(45°) + 1 = 6 m. The floor of 0.4 takes over below
  // about 44 degrees, so roads of that width are cut back by 13.5 m at most.
  return width / 2 / std::max(0.4f, std::tan(sharpest / 2)) + 1;
}

TownPlan readTownPlan(const Json& doc, const Source& source) {
  TownPlan plan;
  ObjectReader top(source, doc, "",
                   {"about", "ground", "roadWidth", "laneOffset", "turnRoom", "colors", "junctions", "roads", "buildings",
                    "roadside"});
  if (!top.isObject()) return plan;
  // Has to precede the ground, whose own color then overrides the one given here, and the
  // buildings, which default to the building colour.
  readColors(top, plan.colors);
  if (const Json* ground = top.get("ground")) {
    ObjectReader g(source, *ground, top.pathOf("ground"), {"center", "size", "color"});
    plan.groundCenter = g.vec2("center", plan.groundCenter);
    plan.groundSize = g.vec2("size", plan.groundSize);
    plan.colors.ground = g.color("color", plan.colors.ground);
    withinReach(plan.groundCenter, g.pathOf("center"), source);
    // Stated as a negated range so that NaN is refused along with sizes that are too small or too
    // large.
    if (!(plan.groundSize.x >= 1 && plan.groundSize.y >= 1 && plan.groundSize.x <= 2 * kTownReach &&
          plan.groundSize.y <= 2 * kTownReach))
      source.report(g.pathOf("size"), "the ground is 1 m to " + std::to_string(static_cast<int>(2 * kTownReach)) +
                                          " m on each side");
  }
  // The default for roads that give no width of their own.
  const float width = top.number("roadWidth", 10);
  plan.laneOffset = top.number("laneOffset", plan.laneOffset);
  plan.turnRoom = top.number("turnRoom", plan.turnRoom);
  if (plan.turnRoom < 0) source.report(top.pathOf("turnRoom"), "the room for turning cannot be negative");
  if (top.require("junctions")) readJunctions(top, plan);
  if (top.require("roads")) {
    const Json& roads = *top.get("roads");
    if (!roads.is_array()) {
      source.report(top.pathOf("roads"), "expected an array of roads, got " + describe(roads));
    } else {
      std::set<std::string> names;
      for (size_t i = 0; i < roads.size(); ++i)
        readRoad(ObjectReader(source, roads[i], childPath(top.pathOf("roads"), i),
                              {"name", "from", "to", "width", "oneWay", "via", "curve"}),
                 width, plan, names);
    }
  }
  // The offset must suit the narrowest road: with 10 m it lies strictly between 0 and 5. One
  // report is enough, as the offset is shared by the whole town.
  for (const TownRoad& r : plan.roads)
    if (plan.laneOffset <= 0 || plan.laneOffset >= r.width / 2) {
      source.report(top.pathOf("laneOffset"), "lanes must lie inside every road, between its centre and its edge");
      break;
    }
  // Worked out only now because a clearance depends on every road at its junction. From here on
  // clearance reads the table, so a later change to the roads would leave it stale.
  std::vector<float> clearances;
  for (size_t j = 0; j < plan.junctions.size(); ++j) clearances.push_back(plan.clearance(static_cast<int>(j)));
  plan.clearances = std::move(clearances);
  readBuildings(top, plan);
  readRoadside(top, plan);
  return plan;
}

}  // namespace levels
