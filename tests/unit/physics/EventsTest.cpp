// Trigger entries and contact begin/end: delivered after the step, once per pair, to the
// components of both objects with the other object, and never by hidden objects.
#include <gtest/gtest.h>

#include "PhysicsTestContext.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/RigidBody.h"

using namespace eng;
using namespace physics_test;

namespace {

// A gate (trigger volume across x = 0) and a kinematic box that the test slides along x.
struct Gate {
  // Declared first because the boxes below are made through it, and members are initialised in
  // this order.
  PhysicsTestContext ctx;
  Object& gate = ctx.staticBox("Gate", {0, 2, 0}, {1, 4, 10}, "Gate");
  // The mover is 2 m wide and the gate 1 m, so they overlap while the mover's centre is within 1.5
  // m of x = 0.
  Object& mover = ctx.staticBox("Mover", {-5, 1, 0}, {2, 2, 2}, "Player");
  EventProbe& atGate = gate.add<EventProbe>();
  EventProbe& atMover = mover.add<EventProbe>();

  Gate() {
    gate.get<BoxCollider>()->isTrigger = true;
    // Kinematic, so neither gravity nor contacts shift it and its place is the one slideTo sets.
    mover.add<RigidBody>().kinematic = true;
  }
  // Moves in 40 equal parts with one physics step after each, so the mover passes through the gate
  // instead of jumping over it. From -5 to 5 that is 0.25 m a step, which leaves 11 steps, from
  // -1.25 to 1.25, with the two overlapping.
  void slideTo(float x) {
    const float from = mover.position().x;
    const int n = 40;
    for (int i = 1; i <= n; ++i) {
      mover.setPosition({from + (x - from) * i / n, 1, 0});
      ctx.steps(1);
    }
  }
};

}  // namespace

TEST(Triggers, FireOncePerEntryToBothObjects) {
  Gate g;
  g.slideTo(5);
  EXPECT_EQ(g.atGate.events, (std::vector<std::string>{"enter Player"}));
  EXPECT_EQ(g.atMover.events, (std::vector<std::string>{"enter Gate"}));
  // At 0.2 the overlap lasts through the following second, so a trigger that fired on every step
  // would push the counts past 2.
  g.slideTo(0.2f);  // in again, and stays inside
  g.ctx.simulate(1);
  EXPECT_EQ(g.atGate.count("enter Player"), 2);
  EXPECT_EQ(g.atMover.count("enter Gate"), 2);
  EXPECT_EQ(g.atGate.count("begin Player"), 0) << "a trigger reports no contacts";
}

TEST(Triggers, AHiddenTriggerFiresNothingAndFiresAgainWhenShown) {
  Gate g;
  g.gate.setActive(false);
  // Passes right through and then back to the middle, so both a crossing and a stay inside are
  // tried while the gate is hidden.
  g.slideTo(5);
  g.slideTo(0);
  EXPECT_TRUE(g.atGate.events.empty());
  EXPECT_TRUE(g.atMover.events.empty());
  g.gate.setActive(true);  // shown with the mover inside: that is an entry
  g.ctx.steps(2);
  EXPECT_EQ(g.atGate.count("enter Player"), 1);
  EXPECT_EQ(g.atMover.count("enter Gate"), 1);
}

TEST(Triggers, AHiddenMoverEntersNothing) {
  Gate g;
  g.mover.setActive(false);
  // The hidden mover's transform still ends in the middle of the gate, so its being hidden is what
  // keeps the events away.
  g.slideTo(0);
  g.ctx.simulate(0.5);
  EXPECT_TRUE(g.atGate.events.empty());
}

TEST(Contacts, BeginAndEndReachBothObjectsWithTheOtherObject) {
  PhysicsTestContext ctx;
  Object& block = ctx.staticBox("Block", {0, 1, 0}, {4, 2, 4}, "Env");
  // The crate's underside starts at y = 3.5 and the block's top is at 2, so it has 1.5 m to fall
  // and the contact begins during the run.
  Object& crate = ctx.dynamicBox("Crate", {0, 4, 0}, {1, 1, 1}, 20, "Cargo");
  auto& atBlock = block.add<EventProbe>();
  auto& atCrate = crate.add<EventProbe>();
  ctx.simulate(2);
  EXPECT_EQ(atBlock.events, (std::vector<std::string>{"begin Cargo"})) << "one begin, however many contact points";
  EXPECT_EQ(atCrate.events, (std::vector<std::string>{"begin Env"}));

  // At y = 8 the crate's underside is 5.5 m above the block, too far to fall back within the two
  // steps that deliver the end.
  crate.get<RigidBody>()->teleport({0, 8, 0}, {});
  ctx.steps(2);
  EXPECT_EQ(atBlock.events, (std::vector<std::string>{"begin Cargo", "end Cargo"}));
  EXPECT_EQ(atCrate.events, (std::vector<std::string>{"begin Env", "end Env"}));
}

TEST(Contacts, HidingOneSideEndsTheContactForTheOther) {
  PhysicsTestContext ctx;
  Object& block = ctx.staticBox("Block", {0, 1, 0}, {4, 2, 4}, "Env");
  // The underside starts at y = 2, level with the block's top, so the crate rests there from the
  // beginning.
  Object& crate = ctx.dynamicBox("Crate", {0, 2.5f, 0}, {1, 1, 1}, 20, "Cargo");
  auto& atBlock = block.add<EventProbe>();
  auto& atCrate = crate.add<EventProbe>();
  ctx.simulate(1);
  crate.setActive(false);
  ctx.steps(1);
  EXPECT_EQ(atBlock.events, (std::vector<std::string>{"begin Cargo", "end Cargo"}));
  EXPECT_EQ(atCrate.events, (std::vector<std::string>{"begin Env"})) << "a hidden object hears nothing";
}

TEST(Contacts, TwoStaticOrKinematicBodiesNeverMeet) {
  PhysicsTestContext ctx;
  Object& wall = ctx.staticBox("Wall", {0, 1, 0}, {1, 2, 4}, "Env");
  Object& mover = ctx.staticBox("Mover", {-3, 1, 0}, {1, 2, 1});
  auto& atWall = wall.add<EventProbe>();
  // 60 moves of 0.1 m carry the mover from x = -3 to 3, in one side of the wall and out of the
  // other.
  for (int i = 0; i < 60; ++i) {
    mover.translate({0.1f, 0, 0});
    ctx.steps(1);
  }
  EXPECT_TRUE(atWall.events.empty()) << "neither can respond, so there is nothing to report";
}
