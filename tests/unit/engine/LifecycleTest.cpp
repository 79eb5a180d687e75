// Lifecycle order, hidden-object rules and the per-frame hook lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"
#include "platform/engine/Reflection.h"

using namespace eng;

namespace {

// Shared by every Probe, so its order is the order of hooks across objects. It outlives a test,
// which is why SetUp empties it.
std::vector<std::string> g_calls;

class Probe : public Component {
 public:
  // Still empty while add runs. On a visible object created and shown are called inside add, so
  // they are logged without a name; tests that compare names hold the lifecycle, hide the object
  // first or clear the log afterwards.
  std::string id;
  bool hideSelfOnStart = false;
  void created() override { g_calls.push_back(id + ".created"); }
  void shown() override { g_calls.push_back(id + ".shown"); }
  void hidden() override { g_calls.push_back(id + ".hidden"); }
  void firstFrame() override {
    g_calls.push_back(id + ".firstFrame");
    // setActive calls hidden before it returns, so the hidden entry follows firstFrame directly.
    if (hideSelfOnStart) object().setActive(false);
  }
  void frame() override { g_calls.push_back(id + ".frame"); }
  void lateFrame() override { g_calls.push_back(id + ".lateFrame"); }
  void physicsStep() override { g_calls.push_back(id + ".physicsStep"); }
  static void reflect(TypeBuilder<Probe>& t) { t.field("id", &Probe::id); }
};

// Overrides nothing per frame: must drop out of the hook lists.
class Quiet : public Component {
 public:
  static void reflect(TypeBuilder<Quiet>&) {}
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { g_calls.clear(); }
  Engine engine;
};

// Adds first and names second, so a caller that needs the name in created must keep that hook from
// running during add.
Probe& probe(Object& o, const std::string& id) {
  auto& p = o.add<Probe>();
  p.id = id;
  return p;
}

}  // namespace

TEST_F(LifecycleTest, OrderOfHooksWithinAndAcrossFrames) {
  // Lets both objects be built and named before any hook runs.
  engine.holdLifecycle();
  Object& parent = Object::create("Parent");
  Object& child = Object::create("Child", &parent);
  probe(parent, "p");
  probe(child, "c");
  EXPECT_TRUE(g_calls.empty()) << "no hooks while the lifecycle is held";
  engine.releaseLifecycle();
  // Created and shown run as a pair for one object before the next is touched, and the parent
  // comes before its child.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"p.created", "p.shown", "c.created", "c.shown"}));

  g_calls.clear();
  engine.time();
  engine.frame(0.02);  // exactly one physics step
  // Across a frame the order is by phase instead: both probes finish one hook before either gets
  // the next.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"p.firstFrame", "c.firstFrame", "p.physicsStep", "c.physicsStep",
                                               "p.frame", "c.frame", "p.lateFrame", "c.lateFrame"}));
}

TEST_F(LifecycleTest, HiddenObjectsGetNoUpdatesAndStartWaitsUntilShown) {
  Object& a = Object::create("A");
  a.setActive(false);
  g_calls.clear();
  probe(a, "a");
  engine.frame(0.001);  // shorter than a physics step
  EXPECT_TRUE(g_calls.empty()) << "created waits for the first activation";

  a.setActive(true);
  // The probe was added while A was hidden, so created is made up for now, ahead of shown.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.created", "a.shown"}));
  a.setActive(false);
  engine.frame(0.001);  // shorter than a physics step
  // A was shown and hidden again between two frames, so firstFrame never had its turn and is still
  // owed.
  EXPECT_EQ(g_calls.back(), "a.hidden") << "no first frame while hidden";

  g_calls.clear();
  a.setActive(true);
  engine.frame(0.001);  // shorter than a physics step
  // The second showing does not repeat created, but the owed firstFrame now runs, in the same
  // frame as the first update.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.shown", "a.firstFrame", "a.frame", "a.lateFrame"}));
}

// An object's own switch and its effective state are separate: hiding the root changes
// activeInHierarchy of On but leaves its activeSelf. Off was hidden already, so it gets neither
// hidden nor shown when the root is switched.
TEST_F(LifecycleTest, HidingAParentHidesChildrenFirstAndShowingRestoresOnlyActiveOnes) {
  Object& root = Object::create("Root");
  Object& on = Object::create("On", &root);
  Object& off = Object::create("Off", &root);
  probe(on, "on");
  probe(off, "off");
  off.setActive(false);
  g_calls.clear();

  root.setActive(false);
  EXPECT_FALSE(on.activeInHierarchy());
  EXPECT_TRUE(on.activeSelf());
  EXPECT_EQ(g_calls, (std::vector<std::string>{"on.hidden"}));

  g_calls.clear();
  root.setActive(true);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"on.shown"}));
  EXPECT_FALSE(off.activeInHierarchy());
}

TEST_F(LifecycleTest, HidingItselfInFirstFrameStopsItsUpdates) {
  Object& o = Object::create("O");
  probe(o, "o").hideSelfOnStart = true;
  g_calls.clear();
  // Three frames make 0.05 s, enough for two physics steps of 0.02 s, so the missing physicsStep
  // entries count as evidence as well.
  engine.runFrames(3, 1.0 / 60);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"o.firstFrame", "o.hidden"}));
}

// Created depends on the object being active, shown also on the component being enabled. The log
// needs no clearing here, because the object is hidden before the probe is added.
TEST_F(LifecycleTest, DisabledComponentIsCreatedButNotShown) {
  Object& o = Object::create("O");
  o.setActive(false);
  auto& p = probe(o, "p");
  p.setEnabled(false);
  o.setActive(true);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"p.created"}));
  p.setEnabled(true);
  EXPECT_EQ(g_calls.back(), "p.shown");
}

TEST_F(LifecycleTest, ComponentsWithoutFrameHooksLeaveTheLists) {
  Reflection::registerType<Quiet>("Quiet");
  for (int i = 0; i < 10; ++i) Object::create("Q" + std::to_string(i)).add<Quiet>();
  Object::create("P").add<Probe>().id = "p";
  // Frames of 0.02 s include a physics step, so the three kinds of per-frame hook have all run
  // before the lists are counted.
  engine.runFrames(2, 0.02);
  // Of eleven components, just the Probe remains in each list; the ten Quiets would make the count
  // 11.
  EXPECT_EQ(engine.liveHookCount(0), 1u);
  EXPECT_EQ(engine.liveHookCount(1), 1u);
  EXPECT_EQ(engine.liveHookCount(2), 1u);
}

TEST_F(LifecycleTest, DestroyTakesEffectAtFrameEndAndNullsReferences) {
  Object& o = Object::create("Doomed");
  Object::create("Kid", &o);
  probe(o, "d");
  Ref<Object> ref(&o);
  // Gets firstFrame and the updates out of the way, so that the log after the clear shows what
  // destroy alone causes.
  engine.frame(1.0 / 60);
  g_calls.clear();
  Object::destroy(o);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"d.hidden"}));
  EXPECT_TRUE(ref) << "still there until the frame ends";
  // Lookup by path stops finding the object at once, although references to it hold until the next
  // frame ends.
  EXPECT_EQ(Object::findPath("/Doomed"), nullptr);
  engine.frame(1.0 / 60);
  EXPECT_FALSE(ref);
}
