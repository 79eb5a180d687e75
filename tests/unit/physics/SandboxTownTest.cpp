// The sandbox town: the objects scripts address, and a drive along the south road through the
// trigger, past the traffic car, with the console's drive commands.
#include <gtest/gtest.h>

#include <sstream>

#include "PhysicsTestContext.h"
#include "gameplay/LeftRightMove.h"
#include "gameplay/ResetCars.h"
#include "gameplay/TrafficCars.h"
#include "gameplay/leftRightMove2.h"
#include "platform/console/ScriptRunner.h"
#include "platform/physics/ChaseCamera.h"
#include "platform/physics/Colliders.h"
#include "scenes/EntryLogger.h"
#include "scenes/SandboxTown.h"

using namespace eng;
using namespace physics_test;

namespace {

// The context member is constructed before SetUp runs, so the town is built into a running test
// world, afresh for each test. Tests look objects up by path, send drive commands as script lines,
// and then check the effect on the bus's controller or on the returned result.
class SandboxTown : public ::testing::Test {
 protected:
  PhysicsTestContext ctx;  // its floor lies under the town's own ground
  void SetUp() override { buildSandboxTown(); }

  Object& find(const char* path) {
    Object* o = Object::findPath(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
};

}  // namespace

TEST_F(SandboxTown, HasTheObjectsScriptsAddress) {
  Object& bus = find("/Bus");
  EXPECT_EQ(bus.tag, "Player");
  EXPECT_NE(bus.get<CarController>(), nullptr);
  EXPECT_NE(bus.get<ResetCars>(), nullptr);
  EXPECT_EQ(CarController::active(), bus.get<CarController>());
  EXPECT_EQ(find("/Wall").tag, "Env");
  EXPECT_EQ(find("/Traffic").get<TrafficCars>()->movingSpeed, 10);
  auto* swing = find("/Swing").get<LeftRightMove>();
  ASSERT_NE(swing, nullptr);
  EXPECT_EQ(swing->delta, 1.5f);
  EXPECT_EQ(swing->Yspeed, 2);
  EXPECT_NE(find("/Slide").get<leftRightMove2>(), nullptr);
  EXPECT_TRUE(find("/Trigger").get<BoxCollider>()->isTrigger);
  EXPECT_NE(find("/Trigger").get<EntryLogger>(), nullptr);
  EXPECT_NE(find("/ChaseCamera").get<ChaseCamera>(), nullptr);
  EXPECT_FALSE(Object::findWithTag("Env").size() < 4) << "scenery to get stuck on";
}

TEST_F(SandboxTown, DrivingDownTheSouthRoadEntersTheTriggerOnceWithTheConsole) {
  std::ostringstream out;
  ScriptSession script("drive.scn", out);
  Object& bus = find("/Bus");
  // Settling first makes the lane check compare with where the bus really stands.
  ctx.simulate(1);
  const Vec3 start = bus.position();
  ASSERT_EQ(script.run("drive 1 0 0").exitCode, 0);
  EXPECT_TRUE(bus.get<CarController>()->inputHeld());
  // The 30 caps the wait, so a stuck bus ends it and fails the next assertion instead of looping
  // on. The throttle stays held from the one command.
  ctx.simulateUntil([&] { return bus.position().x > 10; }, 30);
  ASSERT_GT(bus.position().x, 10) << "it drove east along the road";
  EXPECT_NEAR(bus.position().z, start.z, 0.5f) << "in its lane";
  // A count of 2 would mean one passage was logged more than once.
  EXPECT_EQ(script.log().count("trigger entered"), 1);
  EXPECT_EQ(script.run("drive 0 0 1").exitCode, 0);
  ctx.simulate(5);
  EXPECT_LT(bus.get<CarController>()->speed(), 0.05f);
  EXPECT_EQ(script.run("drive-release").exitCode, 0);
  EXPECT_FALSE(bus.get<CarController>()->inputHeld());
  // At speed 10 the car covers 50 in the five braking seconds alone, so from x = 40 it must be
  // past -10. The settling second and the drive east add margin.
  EXPECT_TRUE(find("/Traffic").position().x < 40 - 50) << "the traffic car drove west meanwhile";
  EXPECT_EQ(ctx.errorCount(), 0) << ctx.logText();
}

TEST_F(SandboxTown, TheDriveCommandRefusesBadValues) {
  std::ostringstream out;
  ScriptSession script("drive.scn", out);
  struct Case {
    const char* line;
    const char* why;
  };
  // Each of the first three lines has one value out of range, so the message must name that
  // argument. A nan compares false with both bounds, so it has to be refused as not a number. The
  // last line is one argument short and gets the usage text.
  const Case cases[] = {
      {"drive 2 0 0", "THROTTLE must be between -1 and 1, got 2"},
      {"drive 0 -1.5 0", "STEER must be between -1 and 1, got -1.5"},
      {"drive 0 0 -0.1", "BRAKE must be between 0 and 1, got -0.1"},
      {"drive nan 0 0", "argument 1 must be a number, got 'nan'"},
      {"drive 1 0", "drive THROTTLE STEER BRAKE"},
  };
  for (const Case& c : cases) {
    const ScriptResult r = script.run(c.line);
    EXPECT_EQ(r.exitCode, 2) << c.line;
    EXPECT_NE(r.message.find(c.why), std::string::npos) << c.line << ": " << r.message;
  }
  // Some refused lines hold good values before the bad one, and none of those may reach the
  // controller.
  EXPECT_FALSE(CarController::active()->inputHeld());
}
