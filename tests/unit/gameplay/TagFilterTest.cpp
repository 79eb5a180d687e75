// Stops, brake zones and crash objects react to the bus (tag "Player") only: traffic,
// passengers and anything else pass through without effect.
#include "GameplayFixture.h"
#include "gameplay/BusStop.h"
#include "gameplay/BusStopManager.h"
#include "gameplay/FailedColliderss.h"
#include "gameplay/LevelManager.h"
#include "gameplay/Tutorial.h"
#include "gameplay/starctBrakeTutorial.h"

namespace {

// The stop keeps whether its scene has begun to itself; the console reads it by reflection.
bool entered(const BusStop& stop) {
  // The field is looked up by its name as text, so renaming it in BusStop breaks this when the
  // test runs, not when it compiles.
  return *eng::Reflection::of(stop)->field("entered")->get(&stop).as<bool>();
}

// Sends a visitor with the tag under test into a stop, a brake zone and a crash object. Each test
// calls the trigger or contact method directly, with no physics involved, and compares the effect
// with isBus(). One body therefore covers both the reaction to the bus and the lack of one.
class TagFilter : public GameplayFixture, public ::testing::WithParamInterface<const char*> {
 protected:
  bool isBus() const { return std::string(GetParam()) == "Player"; }
  eng::Object& visitor() {
    eng::Object& o = eng::Object::create("Visitor");
    o.tag = GetParam();
    return o;
  }
};

}  // namespace

TEST_P(TagFilter, StopPlaysItsSceneForTheBusOnly) {
  auto& manager = eng::Object::create("BusStopManager").add<BusStopManager>();
  // Starts hidden, so finding it active afterwards can only come from the stop.
  eng::Object& overlay = eng::Object::create("BlackCutScene");
  overlay.setActive(false);
  manager.BlackCutScene = &overlay;
  auto& stop = eng::Object::create("Stop").add<BusStop>();
  stop.triggerEnter(visitor());
  EXPECT_EQ(overlay.activeSelf(), isBus());
  EXPECT_EQ(entered(stop), isBus());
}

TEST_P(TagFilter, BrakeZoneShowsTheHintForTheBusOnly) {
  auto& tutorial = eng::Object::create("Tutorial").add<Tutorial>();
  eng::Object& hint = eng::Object::create("brakeTutorial");
  hint.setActive(false);
  tutorial.brakeTutorial = &hint;
  auto& zone = eng::Object::create("BrakeZone").add<starctBrakeTutorial>();
  zone.triggerEnter(visitor());
  EXPECT_EQ(hint.activeSelf(), isBus());
}

TEST_P(TagFilter, CrashObjectFailsForTheBusOnly) {
  auto& level = eng::Object::create("LevelManager").add<LevelManager>();
  // Both flags start true because failing clears them. Left false, they would look the same
  // whether or not the level had failed.
  level.canFail = true;
  level.levelStart = true;
  auto& crash = eng::Object::create("Barrier").add<FailedColliderss>();
  crash.contactBegin(visitor());
  EXPECT_EQ(level.canFail, !isBus());
  EXPECT_EQ(level.levelStart, !isBus());
  EXPECT_EQ(logged("failed"), isBus());
}

// The lower-case "player" shows that the tag has to match exactly, including its case.
INSTANTIATE_TEST_SUITE_P(Tags, TagFilter, ::testing::Values("Player", "Untagged", "Env", "player"));
