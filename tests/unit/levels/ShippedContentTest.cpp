// Every shipped document loads and passes its checks: the town, the buses, the passengers,
// all 29 level templates and the countdown table.
#include <gtest/gtest.h>

#include "gameplay/AllBusStop.h"
#include "gameplay/BusStop.h"
#include "gameplay/LevelManager.h"
#include "gameplay/look/BrakeLights.h"
#include "gameplay/look/DoorPartner.h"
#include "gameplay/look/RollingWheels.h"
#include "gameplay/look/SteeringWheel.h"
#include "gameplay/levels/LevelContent.h"
#include "gameplay/levels/LevelTemplates.h"
#include "gameplay/levels/RoadNetwork.h"
#include "platform/engine/Engine.h"
#include "platform/physics/CarController.h"

namespace {

std::string listed(const levels::Problems& problems) {
  std::string s;
  for (const levels::Problem& p : problems) s += p.text() + "\n";
  return s;
}

class ShippedContent : public ::testing::Test {
 protected:
  eng::Engine engine;
};

TEST_F(ShippedContent, LoadsWithoutAProblem) {
  levels::LevelContent loaded = levels::buildLevelContent();
  EXPECT_TRUE(loaded.problems.empty()) << listed(loaded.problems);
  const GameplayContent& c = loaded.content;
  EXPECT_EQ(c.buses.size(), 6u);
  for (const auto* list : {&c.busModels, &c.doors, &c.doorLeaves, &c.exteriors, &c.interiorCameras,
                           &c.interiors24_29_23, &c.interiors12_25_19_800, &c.interiors21})
    EXPECT_EQ(list->size(), 6u);
  EXPECT_GE(c.passengers.size(), 6u);
  ASSERT_EQ(c.levels.size(), 29u);
  ASSERT_EQ(c.spawnPoints.size(), 29u);
  for (size_t t = 0; t < 29; ++t) {
    EXPECT_TRUE(c.levels[t]) << "template " << t + 1;
    EXPECT_TRUE(c.spawnPoints[t]) << "spawn point " << t + 1;
  }
  EXPECT_EQ(loaded.levelTimes.size(), 60u);
}

TEST_F(ShippedContent, BusesAreHiddenDrivablePlayers) {
  levels::LevelContent loaded = levels::buildLevelContent();
  for (const auto& bus : loaded.content.buses) {
    ASSERT_TRUE(bus);
    EXPECT_EQ(bus->tag, "Player");
    EXPECT_FALSE(bus->activeSelf()) << bus->name << " must wait for the level to show it";
    const eng::CarController* car = bus->get<eng::CarController>();
    ASSERT_NE(car, nullptr) << bus->name;
    EXPECT_EQ(car->settings.problem(), "") << bus->name;
  }
  // Each bus its own character: no two tunings alike in mass and length.
  for (size_t i = 0; i < loaded.content.buses.size(); ++i)
    for (size_t k = i + 1; k < loaded.content.buses.size(); ++k) {
      const auto& a = loaded.content.buses[i]->get<eng::CarController>()->settings;
      const auto& b = loaded.content.buses[k]->get<eng::CarController>()->settings;
      EXPECT_FALSE(a.mass == b.mass && a.chassisSize == b.chassisSize) << i + 1 << " and " << k + 1;
    }
}

// The look's moving parts are wired to each bus's own figures: one wheel object per wheel of
// its tuning, standing at that wheel's mount; brake lamps; the door's second leaf following the
// leaf the game turns; a steering wheel in every interior variant.
TEST_F(ShippedContent, EveryBusWearsItsWheelsLampsDoorsAndCabin) {
  levels::LevelContent loaded = levels::buildLevelContent();
  const GameplayContent& c = loaded.content;
  ASSERT_EQ(c.buses.size(), 6u);
  for (size_t i = 0; i < c.buses.size(); ++i) {
    const eng::Object& bus = *c.buses[i];
    const auto& tuning = bus.get<eng::CarController>()->settings;
    const auto* rolling = bus.find("Wheels") ? bus.find("Wheels")->get<RollingWheels>() : nullptr;
    ASSERT_NE(rolling, nullptr) << bus.name;
    ASSERT_EQ(rolling->wheels.size(), tuning.wheels.size()) << bus.name;
    for (size_t w = 0; w < tuning.wheels.size(); ++w) {
      const eng::Object* wheel = rolling->wheels[w].get();
      ASSERT_NE(wheel, nullptr) << bus.name << " wheel " << w;
      EXPECT_NEAR(wheel->localPosition().x, tuning.wheels[w].mount.x, 1e-3f) << bus.name << " wheel " << w;
      EXPECT_NEAR(wheel->localPosition().z, tuning.wheels[w].mount.z, 1e-3f) << bus.name << " wheel " << w;
    }
    EXPECT_NE(bus.find("Exterior/TailLights") ? bus.find("Exterior/TailLights")->get<BrakeLights>() : nullptr, nullptr)
        << bus.name;
    const eng::Object* partner = bus.find("DoorLeaf2");
    ASSERT_TRUE(partner && partner->get<DoorPartner>()) << bus.name;
    EXPECT_EQ(partner->get<DoorPartner>()->leader.get(), c.doorLeaves[i].get()) << bus.name;
    for (const auto* variants : {&c.interiors12_25_19_800, &c.interiors21, &c.interiors24_29_23})
      EXPECT_NE((*variants)[i]->getInChildren<SteeringWheel>(true), nullptr) << bus.name << " " << (*variants)[i]->name;
  }
}

TEST_F(ShippedContent, TemplatesStayAsleepOnTheirShelf) {
  levels::LevelContent loaded = levels::buildLevelContent();
  engine.runFrames(2, 1.0 / 60);
  // Nothing in a template wakes: no route registered itself, no stop either.
  EXPECT_FALSE(AllBusStop::instance);
  EXPECT_FALSE(BusStop::instance);
  for (const auto& t : loaded.content.levels) EXPECT_FALSE(t->activeInHierarchy()) << t->name;
  EXPECT_TRUE(RoadNetwork::instance);
  EXPECT_GT(RoadNetwork::instance->graph.lanes().size(), 60u);
}

// Rising difficulty: later templates have at least as many stops, on average, as earlier ones,
// and the first is the gentlest (one pick, one drop, no traffic, no hazards).
TEST_F(ShippedContent, TheFirstLevelIsTheGentlest) {
  levels::LevelContent loaded = levels::buildLevelContent();
  const eng::Object& first = *loaded.content.levels[0];
  const eng::Object* route = first.child("Route");
  ASSERT_NE(route, nullptr);
  ASSERT_EQ(route->children().size(), 2u);
  EXPECT_EQ(route->children()[0]->get<BusStop>()->busStopTypes, BusStop::BusStopType::Pick);
  EXPECT_EQ(route->children()[1]->get<BusStop>()->busStopTypes, BusStop::BusStopType::Drop);
  EXPECT_EQ(first.child("Traffic"), nullptr);
  EXPECT_EQ(first.child("Hazards"), nullptr);
  auto stops = [&](size_t from, size_t to) {
    size_t n = 0;
    for (size_t t = from; t < to; ++t) n += loaded.content.levels[t]->child("Route")->children().size();
    return n;
  };
  EXPECT_LT(stops(0, 10), stops(10, 20));
  EXPECT_LE(stops(10, 20), stops(19, 29));
}

}  // namespace

namespace {

// The gameplay scene builds only the templates its level can play; every place is kept.
TEST_F(ShippedContent, OnlyTheTemplatesAskedForAreBuilt) {
  levels::LevelContent loaded = levels::buildLevelContent({3, 17});
  EXPECT_TRUE(loaded.problems.empty()) << listed(loaded.problems);
  ASSERT_EQ(loaded.content.levels.size(), static_cast<size_t>(levels::kTemplateCount));
  ASSERT_EQ(loaded.content.spawnPoints.size(), static_cast<size_t>(levels::kTemplateCount));
  for (int t = 1; t <= levels::kTemplateCount; ++t) {
    const bool asked = t == 3 || t == 17;
    EXPECT_EQ(loaded.content.levels[t - 1] != nullptr, asked) << "template " << t;
    EXPECT_EQ(loaded.content.spawnPoints[t - 1] != nullptr, asked) << "spawn point " << t;
  }
  EXPECT_EQ(loaded.content.levels[2]->name, "Level03");
}

TEST(TemplatesForALevel, ItsOwnUpTo29AndEveryOneItMayDrawAbove) {
  EXPECT_EQ(LevelManager::templatesFor(1), std::vector<int>{1});
  EXPECT_EQ(LevelManager::templatesFor(29), std::vector<int>{29});
  for (int level : {30, 45, 60}) {
    const std::vector<int> drawn = LevelManager::templatesFor(level);
    ASSERT_EQ(drawn.size(), static_cast<size_t>(LevelManager::kOwnTemplates - LevelManager::kFirstRepeatedTemplate + 1));
    EXPECT_EQ(drawn.front(), LevelManager::kFirstRepeatedTemplate);
    EXPECT_EQ(drawn.back(), LevelManager::kOwnTemplates);
  }
}

}  // namespace
