// The drive graph: lanes and junction links built from a town plan, and shortest paths.
#include <gtest/gtest.h>

#include <cmath>

#include "gameplay/levels/TownBuilder.h"
#include "gameplay/levels/TownRoads.h"

namespace {

using levels::Json;
using levels::Vec2;

// A square of four two-way roads 100 m a side, with a dead-end spur south of its corner A.
levels::TownPlan square() {
  const Json doc = Json::parse(R"({
    "junctions": {"A": [0, 0], "B": [0, 100], "C": [100, 100], "D": [100, 0], "S": [0, -60]},
    "roads": [
      {"name": "AB", "from": "A", "to": "B"}, {"name": "BC", "from": "B", "to": "C"},
      {"name": "CD", "from": "C", "to": "D"}, {"name": "DA", "from": "D", "to": "A"},
      {"name": "Spur", "from": "A", "to": "S"}
    ]})");
  levels::Problems problems;
  levels::TownPlan plan = levels::readTownPlan(doc, {"square.json", &problems});
  EXPECT_TRUE(problems.empty()) << problems.front().text();
  return plan;
}

TEST(RoadGraph, TwoWayRoadsHaveALaneEachWayOnTheRight) {
  const levels::RoadGraph g = levels::buildRoadGraph(square());
  ASSERT_EQ(g.lanes().size(), 10u);
  // AB runs north along x = 0: driving north the lane is on the east (right) side, and back
  // south on the west side.
  const levels::Lane& north = g.lane(0);
  const levels::Lane& south = g.lane(1);
  EXPECT_EQ(north.from, "A");
  EXPECT_EQ(north.to, "B");
  EXPECT_NEAR(north.points.front().x, 2.5f, 1e-3f);
  EXPECT_NEAR(south.points.front().x, -2.5f, 1e-3f);
  EXPECT_GT(north.points.back().y, north.points.front().y);
}

TEST(RoadGraph, JunctionsLinkEveryOtherRoadButNeverBack) {
  const levels::RoadGraph g = levels::buildRoadGraph(square());
  // Arriving at A from B (lane 1) one may leave along AD (west lane of DA reversed) or down
  // the spur, but not back up AB.
  std::vector<std::string> leaving;
  for (const levels::LaneLink& l : g.lane(1).next) leaving.push_back(g.lane(l.lane).road);
  EXPECT_EQ(leaving.size(), 2u);
  for (const std::string& road : leaving) EXPECT_NE(road, "AB");
  // The spur's dead end links nowhere: no U-turns.
  for (const levels::Lane& lane : g.lanes())
    if (lane.to == "S") {
      EXPECT_TRUE(lane.next.empty());
    }
}

TEST(RoadGraph, PathsFollowLanesAroundTheBlock) {
  const levels::RoadGraph g = levels::buildRoadGraph(square());
  struct Case {
    Vec2 from;
    float heading;
    Vec2 to;
    float toHeading;
    float minLength, maxLength;
    const char* why;
  };
  const Case cases[] = {
      {{2.5f, 30}, 0, {2.5f, 70}, 0, 39, 41, "ahead on the same lane"},
      {{2.5f, 70}, 0, {2.5f, 30}, 0, 300, 380, "behind on the same lane: once round the block"},
      {{2.5f, 30}, 0, {30, 97.5f}, 90, 90, 110, "right at B onto BC"},
      {{2.5f, 30}, 0, {-2.5f, -40}, 180, 340, 440, "down the spur: round the block first, no U-turn"},
  };
  for (const Case& c : cases) {
    auto from = g.locate(c.from, c.heading);
    auto to = g.locate(c.to, c.toHeading);
    ASSERT_TRUE(from && to) << c.why;
    auto path = g.path(*from, *to);
    ASSERT_TRUE(path) << c.why;
    EXPECT_GE(path->length, c.minLength) << c.why;
    EXPECT_LE(path->length, c.maxLength) << c.why;
    EXPECT_NEAR(path->length, levels::polylineLength(path->points), 0.5f) << c.why;
    EXPECT_LT(std::hypot(path->points.back().x - c.to.x, path->points.back().y - c.to.y), 0.5f) << c.why;
  }
}

TEST(RoadGraph, TheDeadEndOfTheSpurLeadsNowhere) {
  const levels::RoadGraph g = levels::buildRoadGraph(square());
  auto from = g.locate({2.5f, -40}, 0);  // driving north on the spur, towards A
  auto deadEnd = g.locate({-2.5f, -55}, 180);
  ASSERT_TRUE(from && deadEnd);
  auto in = g.path(*from, *deadEnd);
  ASSERT_TRUE(in);  // round the block and back down
  auto out = g.path(*deadEnd, *from);
  EXPECT_FALSE(out) << "a lane ending at a dead end has no way on";
}

TEST(RoadGraph, LocateHonoursTheHeading) {
  const levels::RoadGraph g = levels::buildRoadGraph(square());
  auto north = g.locate({0.5f, 50}, 0);
  auto south = g.locate({0.5f, 50}, 180);
  ASSERT_TRUE(north && south);
  EXPECT_EQ(g.lane(north->lane).to, "B");
  EXPECT_EQ(g.lane(south->lane).to, "A");
  EXPECT_FALSE(g.locate({0.5f, 50}, 45, 10)) << "no lane runs north-east";
}

}  // namespace
