// The town's dressing: windows on the buildings' walls, paint on the roads and clear of the
// junctions, tree crowns that follow from where a tree stands; and none of it solid, so the
// bus meets exactly the colliders it met before the town was dressed.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "gameplay/levels/Assets.h"
#include "gameplay/levels/BuildingFacade.h"
#include "gameplay/levels/PlaneGeometry.h"
#include "gameplay/levels/TownBuilder.h"
#include "gameplay/levels/TreeCrowns.h"
#include "platform/engine/Engine.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/physics/Colliders.h"

namespace {

using eng::Object;
using eng::Vec3;

// Walks the tree depth first and lists the starting object before its descendants. The pointers do
// not own anything, so they hold only as long as the tree does.
void collect(const Object& o, std::vector<const Object*>& out) {
  out.push_back(&o);
  for (const auto& c : o.children()) collect(*c, out);
}

// Searching backwards from position 0 can match nowhere but at the start, so the rest of the
// string is not scanned.
bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

class TownLook : public ::testing::Test {
 protected:
  TownLook() : town(levels::readTown(levels::assetPath("town.json"))) {}
  // The shipped town built, and its group of that name.
  const Object* group(const char* name) {
    // A town with problems is not built; the caller gets null and is expected to assert on it.
    // Each call builds the town again, so a test should ask once and keep the pointer.
    EXPECT_TRUE(town.ok());
    return town.ok() ? levels::buildTown(town).child(name) : nullptr;
  }
  // Declared ahead of the town, so the engine is constructed first and destroyed last.
  eng::Engine engine;
  levels::Town town;
};

// Looks at every object in the built tree but judges just those with a box collider, by the start
// of their names. A new kind of solid object therefore fails here until its name is added to the
// list.
TEST_F(TownLook, OnlyTheGroundKerbsBuildingsTreesAndLampsAreSolid) {
  ASSERT_TRUE(town.ok());
  std::vector<const Object*> all;
  collect(levels::buildTown(town), all);
  size_t buildings = 0;
  for (const Object* o : all) {
    const auto* box = o->get<eng::BoxCollider>();
    if (!box) continue;
    const std::string& n = o->name;
    ASSERT_TRUE(n == "Ground" || startsWith(n, "Kerb") || startsWith(n, "Building") || startsWith(n, "Tree") ||
                startsWith(n, "Lamp"))
        << n << " is solid";
    if (startsWith(n, "Building")) {
      // The 8 letters of "Building" are cut off and the rest is the index into the plan, so
      // Building12 is compared with buildings[12].
      const levels::TownBuilding& b = town.plan.buildings[std::stoul(n.substr(8))];
      // The plan keeps the depth in y and the height in z, while the engine has its height in y,
      // hence the swap: a plan size of (20, 30, 12) gives a box of (20, 12, 30).
      EXPECT_EQ(box->size, (Vec3{b.size.x, b.size.z, b.size.y})) << n << ": the collider is the plain block";
      ++buildings;
    }
    if (startsWith(n, "Tree")) EXPECT_EQ(box->size, (Vec3{0.4f, 3, 0.4f})) << n << ": the trunk alone";
    if (startsWith(n, "Kerb")) EXPECT_EQ(box->size, o->get<eng::MeshRenderer>()->size) << n << ": the kerb, not its pavement";
  }
  // Catches a building that has lost its collider, which the loop would have skipped without a
  // word.
  EXPECT_EQ(buildings, town.plan.buildings.size());
}

// Every tree and lamp keeps 1.5 m off the edge of every road, not only of the road it lines,
// and the town has plenty of them.
TEST_F(TownLook, TreesAndLampsStandClearOfEveryRoad) {
  const Object* roadside = group("Roadside");
  ASSERT_TRUE(roadside);
  size_t trees = 0, lamps = 0;
  for (const auto& o : roadside->children()) {
    trees += startsWith(o->name, "Tree");
    lamps += startsWith(o->name, "Lamp");
    const eng::Vec2 at{o->position().x, o->position().z};
    // The distance is measured from the centre line, so half the width is added to the margin:
    // beside a road 8 m wide an object must stand at least 4 + 1.5 = 5.5 m from the centre.
    for (const levels::TownRoad& r : town.plan.roads)
      EXPECT_GE(levels::project(r.centre, at).distance, r.width / 2 + 1.5f) << o->name << " stands on " << r.name;
  }
  EXPECT_GT(trees, 50u);
  EXPECT_GT(lamps, 10u);
}

TEST_F(TownLook, PaintLiesOnTheRoadsAndOffTheJunctionPlates) {
  const Object* markings = group("Markings");
  ASSERT_NE(markings, nullptr);
  size_t lines = 0;
  for (const auto& piece : markings->children())
    for (const eng::MeshRenderer* m : piece->getAll<eng::MeshRenderer>()) {
      ++lines;
      // The offset is given in the piece's own frame, so it is turned with the piece before its
      // position is added.
      const Vec3 at = piece->position() + piece->rotation() * m->offset;
      const levels::Vec2 p{at.x, at.z};
      // Becomes the signed distance to the closest road edge, negative on the asphalt: 3 m from
      // the centre of an 8 m road gives 3 - 4 = -1. The large start value makes a town without
      // roads fail.
      float nearest = 1e9f;
      for (const levels::TownRoad& r : town.plan.roads)
        nearest = std::min(nearest, levels::project(r.centre, p).distance - r.width / 2);
      EXPECT_LT(nearest, 0) << piece->name << " paints off the road at " << p.x << ", " << p.y;
      // Checked against every junction, not just those at the ends of the road that carries the
      // line. The centre of the paint must lie beyond the junction's clearance.
      for (size_t j = 0; j < town.plan.junctions.size(); ++j)
        EXPECT_GT(levels::length2(p - town.plan.junctions[j].at), town.plan.clearance(static_cast<int>(j)))
            << piece->name << " paints on junction " << town.plan.junctions[j].name;
      EXPECT_GT(at.y, 0.02f) << "above the asphalt";
    }
  // Two edge lines and a dash or so for every few metres of the town's roads.
  EXPECT_GT(lines, 600u);
}

TEST(BuildingFacade, FloorsFitUnderTheCornice) {
  const struct {
    float height;
    int floors;
  } cases[] = {{4, 0}, {8.5f, 1}, {12, 2}, {22, 4}, {40, 10}};
  for (const auto& c : cases) EXPECT_EQ(levels::upperFloors(c.height), c.floors) << c.height << " m";
}

// The building is turned by 30 degrees and the checks are made in its own frame, so a facade that
// ignored the rotation would fail.
TEST(BuildingFacade, EveryRowOfPanesLiesOnAWallBelowTheRoof) {
  eng::Engine engine;
  const levels::TownColors colors;
  for (const Vec3 size : {Vec3{30, 22, 30}, Vec3{20, 12, 30}, Vec3{24, 40, 18}}) {
    Object& b = Object::create("B");
    b.setLocalEuler({0, 30, 0});
    levels::addFacade(b, size, colors.building, colors, {true, true, true, true});
    int glass = 0, walls = 0;
    for (const auto& face : b.children()) {
      ++walls;
      // The face looks out of the building, square to its wall, and stands on it.
      const Vec3 local = b.inverseTransformPoint(face->position());
      // A face's own y axis is its normal. It is turned into world space by the face and back into
      // the building's frame by the inverse rotation.
      const Vec3 out = b.rotation().inverse() * (face->rotation() * Vec3{0, 1, 0});
      const Vec3 half = size * 0.5f;
      // Tells the two pairs of walls apart: a face on an x wall is centred off the z axis, while
      // one on a z wall has x near 0. For the 30 m block each face lies 15 m out.
      const bool side = std::fabs(local.x) > 1e-3f;
      EXPECT_NEAR(side ? std::fabs(local.x) : std::fabs(local.z), side ? half.x : half.z, 1e-3f);
      // The direction to the face's centre equals its normal only if the centre sits in the middle
      // of the wall, at half its height. The height checks below count from there.
      EXPECT_NEAR(dot(out, local.normalized()), 1, 1e-3f) << "facing outward";
      const float width = side ? size.z : size.x;
      for (const eng::MeshRenderer* m : face->getAll<eng::MeshRenderer>()) {
        EXPECT_EQ(m->shape, eng::MeshShape::Plane);
        EXPECT_LE(std::fabs(m->offset.x) + m->size.x / 2, width / 2) << "within the wall's width";
        EXPECT_GT(m->offset.y, 0) << "proud of the wall";
        EXPECT_LT(m->offset.y, 0.1f);
        // The face's z runs up the wall from its middle, so on the 22 m block the ground is at -11
        // and the panes must end below 11 - 0.35 = 10.65.
        EXPECT_GE(m->offset.z - m->size.z / 2, -half.y) << "above the ground";
        EXPECT_LT(m->offset.z + m->size.z / 2, half.y - 0.35f) << "under the cornice";
        if (m->color == colors.glass) ++glass;
      }
    }
    EXPECT_EQ(walls, 4);
    // Each glass mesh counts as one row: the 22 m block has 4 upper floors and so 16 rows over its
    // four walls.
    EXPECT_EQ(glass, 4 * levels::upperFloors(size.y)) << "a row of panes per upper floor on each wall, " << size.y << " m";
    Object::destroy(b);
  }
}

// The flags follow a fixed order of walls, the first facing +z and the fourth -x. The block is 30
// m wide and deep, so its walls stand 15 m out and a limit of 14 tells them apart.
TEST(BuildingFacade, OnlyTheMarkedWallsGetPanes) {
  eng::Engine engine;
  const levels::TownColors colors;
  Object& b = Object::create("B");
  levels::addFacade(b, {30, 22, 30}, colors.building, colors, {true, false, false, true});
  ASSERT_EQ(b.children().size(), 2u);
  EXPECT_GT(b.children()[0]->position().z, 14) << "the wall facing +z";
  EXPECT_LT(b.children()[1]->position().x, -14) << "the wall facing -x";
}

TEST_F(TownLook, OnlyWallsFacingANeighbourCloseByAreBlind) {
  const Object* buildings = group("Buildings");
  ASSERT_NE(buildings, nullptr);
  size_t blind = 0;
  for (size_t i = 0; i < town.plan.buildings.size(); ++i) {
    const levels::TownBuilding& b = town.plan.buildings[i];
    const Object* o = buildings->child("Building" + std::to_string(i));
    ASSERT_NE(o, nullptr);
    for (const Vec3 n : levels::kWallNormals) {
      // Faces are matched to walls by direction, not by index, because a blind wall has no child
      // and the later ones move up.
      bool windowed = false;
      for (const auto& face : o->children()) windowed = windowed || dot(o->rotation() * n, face->rotation() * Vec3{0, 1, 0}) > 0.99f;
      // Is another block's wall within 16 m in front? Sampled along the wall's middle line.
      const Vec3 out = o->rotation() * n;
      const float half = std::fabs(n.x) > 0 ? b.size.x / 2 : b.size.y / 2;
      bool neighbour = false;
      // Samples from 1 m to 16 m beyond the wall in half-metre steps. With half = 10, d runs from
      // 11 to 26.
      for (float d = half + 1; d <= half + 16; d += 0.5f)
        for (size_t j = 0; j < town.plan.buildings.size(); ++j) {
          if (j == i) continue;
          const Object* other = buildings->child("Building" + std::to_string(j));
          // Moved into the other block's frame, so a turned block can be tested against its plain
          // half sizes. Height plays no part.
          const Vec3 p = other->inverseTransformPoint(o->position() + out * d);
          const levels::TownBuilding& ob = town.plan.buildings[j];
          neighbour = neighbour || (std::fabs(p.x) <= ob.size.x / 2 && std::fabs(p.z) <= ob.size.y / 2);
        }
      // Works both ways: panes facing a close neighbour fail, and so does a blind wall with open
      // space before it.
      EXPECT_EQ(windowed, !neighbour) << o->name << " wall " << n.x << "," << n.z;
      if (!windowed) ++blind;
    }
  }
  EXPECT_GT(blind, 0u) << "the blocks of four in the grid face each other across their yards";
}

TEST(TreeCrowns, FollowFromWhereTheTreeStands) {
  eng::Engine engine;
  const levels::TownColors colors;
  // Grows a crown on a new trunk and returns the size and colour of its meshes in order. The trunk
  // itself is not moved, so the place reaches the crown through the argument alone.
  auto crownOf = [&](levels::Vec2 at) {
    Object& trunk = Object::create("T");
    levels::growCrown(trunk, 1.5f, at, colors);
    const Object* crown = trunk.child("Crown");
    std::vector<std::pair<Vec3, eng::Color>> look;
    for (const eng::MeshRenderer* m : crown->getAll<eng::MeshRenderer>()) look.emplace_back(m->size, m->color);
    EXPECT_EQ(crown->get<eng::BoxCollider>(), nullptr);
    return look;
  };
  std::set<size_t> kinds;  // by their number of meshes: pines and broad-leaved trees differ
  for (int i = 0; i < 40; ++i) {
    const levels::Vec2 at{static_cast<float>(i) * 30.0f, 10.5f};
    const auto first = crownOf(at), again = crownOf(at);
    // Must stop the test on a mismatch, because the loop below indexes both lists by the length of
    // the first.
    ASSERT_EQ(first.size(), again.size());
    for (size_t k = 0; k < first.size(); ++k) {
      EXPECT_EQ(first[k].first, again[k].first);
      EXPECT_EQ(first[k].second, again[k].second);
    }
    kinds.insert(first.size());
  }
  EXPECT_EQ(kinds.size(), 2u) << "both kinds of tree grow along a row";
}

}  // namespace
