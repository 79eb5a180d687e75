// Bad town and bus documents: each refused with its file, JSON pointer and reason.
#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <string>

#include "TestFiles.h"
#include "gameplay/levels/Assets.h"
#include "gameplay/levels/BusFleet.h"
#include "gameplay/levels/TownBuilder.h"
#include "platform/engine/Engine.h"

namespace {

using levels::Json;

// One bad document with the problem it must raise. The fleet tests also fill this struct, with an
// empty json, because expectProblem reads just the other three fields.
struct BadCase {
  const char* what;
  const char* json;
  const char* path;
  const char* reason;
};

using level_test::write;

// Passes if one problem matches in file, path and reason together; other problems beside it do no
// harm. On failure it lists everything that was reported, so a changed wording or pointer can be
// read straight from the test output.
void expectProblem(const levels::Problems& problems, const std::string& file, const BadCase& c) {
  bool found = false;
  std::string all;
  for (const levels::Problem& p : problems) {
    found = found || (p.file == file && p.path == c.path && p.reason.find(c.reason) != std::string::npos);
    all += p.text() + "\n";
  }
  EXPECT_TRUE(found) << c.what << ": wanted " << c.path << ": ..." << c.reason << "...; got\n" << all;
}

void PrintTo(const BadCase& c, std::ostream* os) { *os << c.what; }

// The numbers are picked to miss a rule narrowly or to strain the arithmetic. In the curve row A
// lies 50 m from the centre (50, 0) but B about 70.7 m, so no single circle passes through both.
// Road AB in the short-road row is 20 m long. The coordinate -3e38 still fits a float, though its
// square does not, and 1e-45 stays just above zero as a float, so a check for positive size alone
// would let it through.
const BadCase kBadTowns[] = {
    {"road to an unknown junction", R"({"junctions": {"A": [0, 0]}, "roads": [{"name": "R", "from": "A", "to": "B"}]})",
     "/roads/0/to", "junction 'B' is not among the junctions"},
    {"road round to itself", R"({"junctions": {"A": [0, 0]}, "roads": [{"name": "R", "from": "A", "to": "A"}]})",
     "/roads/0/to", "two different junctions"},
    {"curve off its circle", R"({"junctions": {"A": [0, 0], "B": [100, 50]},
       "roads": [{"name": "R", "from": "A", "to": "B", "curve": [50, 0]}]})",
     "/roads/0/curve", "one circle about its centre"},
    {"two roads of one name", R"({"junctions": {"A": [0, 0], "B": [0, 100], "C": [100, 0]},
       "roads": [{"name": "R", "from": "A", "to": "B"}, {"name": "R", "from": "A", "to": "C"}]})",
     "/roads/1/name", "a second road named 'R'"},
    {"road too short for its junctions", R"({"junctions": {"A": [0, 0], "B": [0, 20], "C": [50, 0], "D": [50, 20]},
       "roads": [{"name": "AB", "from": "A", "to": "B"}, {"name": "AC", "from": "A", "to": "C"},
                 {"name": "BD", "from": "B", "to": "D"}, {"name": "CD", "from": "C", "to": "D"}]})",
     "/roads/0/to", "too short for the junctions at its ends"},
    {"junction no road reaches", R"({"junctions": {"A": [0, 0], "B": [0, 100], "Z": [500, 500]},
       "roads": [{"name": "AB", "from": "A", "to": "B"}]})",
     "/junctions/Z", "no road reaches this junction"},
    {"unknown road on a roadside row", R"({"junctions": {"A": [0, 0], "B": [0, 100]},
       "roads": [{"name": "AB", "from": "A", "to": "B"}], "roadside": [{"kind": "tree", "roads": ["XY"]}]})",
     "/roadside/0/roads/0", "names no road of the town"},
    {"unknown key", R"({"junctions": {}, "roads": [], "street": 1})", "/street", "unknown key 'street'"},
    {"junction at 1.8e19 m", R"({"junctions": {"A": [0, 0], "B": [18446744073709551615, 100]},
       "roads": [{"name": "AB", "from": "A", "to": "B"}], "roadside": [{"kind": "tree", "roads": "all", "every": 2}]})",
     "/junctions/B", "lies more than 10000 m from the origin"},
    {"road bent through a point far out", R"({"junctions": {"A": [0, 0], "B": [0, 100]},
       "roads": [{"name": "AB", "from": "A", "to": "B", "via": [[-3e38, 50]]}]})",
     "/roads/0/via/0", "lies more than 10000 m from the origin"},
    {"building too thin for the physics world", R"({"junctions": {}, "roads": [],
       "buildings": [{"at": [30, 30], "size": [1e-45, 10, 12]}]})",
     "/buildings/0/size", "would be left out of the physics world"},
    {"building taller than a town is wide", R"({"junctions": {}, "roads": [],
       "buildings": [{"at": [30, 30], "size": [20, 9223372036854775807, 12]}]})",
     "/buildings/0/size", "a building is at most 20000 m on each side"},
    {"ground wider than a town", R"({"ground": {"center": [0, 0], "size": [1e30, 10]}, "junctions": {}, "roads": []})",
     "/ground/size", "the ground is 1 m to 20000 m on each side"},
};

// These towns are read but not built, so the fixture needs no engine.
class BadTowns : public ::testing::TestWithParam<BadCase> {};

// Both signs of refusal are checked: the town reports that it is not ok, and the problem names the
// file that was written for this case.
TEST_P(BadTowns, AreReported) {
  const std::string file = write("town.json", GetParam().json);
  const levels::Town town = levels::readTown(file);
  EXPECT_FALSE(town.ok());
  expectProblem(town.problems, file, GetParam());
}

// The cases are numbered by their place in the table, so a row inserted in the middle shifts the
// names of those after it. Adding a row is enough to add a case.
INSTANTIATE_TEST_SUITE_P(Table, BadTowns, ::testing::ValuesIn(kBadTowns));

// One good bus to break in different ways: a small two-axle vehicle with every part.
Json goodFleet() {
  // Parsed afresh on each call, so a row may change its copy freely. The front wheels, at z = 2,
  // steer and the rear ones, at z = -2, are driven. Each entry in parts is the name of a child of
  // the model, so renaming a child means changing its entry too.
  return Json::parse(R"({"buses": [{
    "tuning": {"mass": 5000, "wheels": [
      {"mount": [-1, 0.8, 2], "radius": 0.45, "steers": true},
      {"mount": [1, 0.8, 2], "radius": 0.45, "steers": true},
      {"mount": [-1, 0.8, -2], "radius": 0.45, "driven": true},
      {"mount": [1, 0.8, -2], "radius": 0.45, "driven": true}]},
    "model": {"name": "Bus1", "tag": "Player", "active": false, "children": [
      {"name": "Door"}, {"name": "Leaf"}, {"name": "Body"}, {"name": "Cam"},
      {"name": "A"}, {"name": "B"}, {"name": "C"}]},
    "parts": {"door": "Door", "doorLeaf": "Leaf", "exterior": "Body", "interiorCamera": "Cam",
              "interior24_29_23": "A", "interior12_25_19_800": "B", "interior21": "C"}}]})");
}

// Holds a change to the good fleet instead of a whole document, so a row shows just what is wrong.
// The change is a plain function pointer, which means the lambdas in the table cannot capture
// anything.
struct BrokenBus {
  const char* what;
  void (*breakIt)(Json&);
  const char* path;
  const char* reason;
};

void PrintTo(const BrokenBus& b, std::ostream* os) { *os << b.what; }

// A missing key has no place of its own in the document, so its pointer names the object that
// lacks it: /buses/0/parts for interior21, and /buses/0/tuning/wheels/2 for the mount. A wrong
// value or unknown key under parts or tuning can be named directly, as in /buses/0/parts/door,
// whereas a rule about the tuning as a whole points at /buses/0/tuning.
const BrokenBus kBrokenBuses[] = {
    {"no driven wheel", [](Json& f) { for (auto& w : f["buses"][0]["tuning"]["wheels"]) w["driven"] = false; },
     "/buses/0/tuning", "cannot drive: no driven wheel"},
    {"negative mass", [](Json& f) { f["buses"][0]["tuning"]["mass"] = -1; }, "/buses/0/tuning", "mass must be positive"},
    {"unknown tuning key", [](Json& f) { f["buses"][0]["tuning"]["horsepower"] = 300; }, "/buses/0/tuning/horsepower",
     "unknown key 'horsepower'"},
    {"wheel without a mount", [](Json& f) { f["buses"][0]["tuning"]["wheels"][2].erase("mount"); },
     "/buses/0/tuning/wheels/2", "missing required key 'mount'"},
    {"model shown from the start", [](Json& f) { f["buses"][0]["model"]["active"] = true; }, "/buses/0/model",
     "must start hidden"},
    {"part that is not there", [](Json& f) { f["buses"][0]["parts"]["door"] = "Doors"; }, "/buses/0/parts/door",
     "'Doors' resolves to nothing below 'Bus1'"},
    {"part left out", [](Json& f) { f["buses"][0]["parts"].erase("interior21"); }, "/buses/0/parts",
     "missing required key 'interior21'"},
    {"model with an unknown class", [](Json& f) { f["buses"][0]["model"]["components"] = {{{"class", "Jet"}}}; },
     "/buses/0/model/components/0/class", "unknown class 'Jet'"},
};

class BrokenBuses : public ::testing::TestWithParam<BrokenBus> {
 protected:
  eng::Engine engine;
};

// The good fleet holds a single bus, so a refused bus must leave the built list empty as well as
// raise its problem.
TEST_P(BrokenBuses, AreLeftOutAndReported) {
  Json fleet = goodFleet();
  GetParam().breakIt(fleet);
  const std::string file = write("buses.json", fleet.dump());
  const levels::Fleet built = levels::buildFleet(file, levels::prefabDir());
  EXPECT_TRUE(built.buses.empty());
  const BrokenBus& b = GetParam();
  // The second field stands for json, which expectProblem does not read.
  expectProblem(built.problems, file, {b.what, "", b.path, b.reason});
}

INSTANTIATE_TEST_SUITE_P(Table, BrokenBuses, ::testing::ValuesIn(kBrokenBuses));

// The counterpart of the table above: the unchanged fleet builds without a problem, so what a row
// reports stems from the change it makes.
TEST(Fleet, AGoodBusIsBuiltWithItsParts) {
  eng::Engine engine;
  const std::string file = write("good_buses.json", goodFleet().dump());
  const levels::Fleet built = levels::buildFleet(file, levels::prefabDir());
  // The message is evaluated only when the assertion fails, so front() is not called on an empty
  // list.
  ASSERT_TRUE(built.problems.empty()) << built.problems.front().text();
  ASSERT_EQ(built.buses.size(), 1u);
  const levels::BusParts& bus = built.buses[0];
  // Compared by address: a part must be the very child of the built model, not a lookalike.
  EXPECT_EQ(bus.door, bus.bus->child("Door"));
  EXPECT_EQ(bus.interior21, bus.bus->child("C"));
  EXPECT_EQ(bus.tuning.mass, 5000);
  EXPECT_EQ(bus.tuning.wheels.size(), 4u);
}

// An empty list is well-formed JSON but still a problem, reported on the list itself since there
// is no bus to point at.
TEST(FleetDocument, AFleetWithoutBusesIsRefused) {
  eng::Engine engine;
  const std::string file = write("buses.json", R"({"buses": []})");
  const levels::Fleet fleet = levels::buildFleet(file, levels::prefabDir());
  expectProblem(fleet.problems, file, BadCase{"no bus", "", "/buses", "a fleet needs at least one bus"});
}

}  // namespace
