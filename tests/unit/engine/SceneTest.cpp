// Scene loads by build index and by name, and the objects that survive them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/CaptureLog.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"
#include "platform/engine/Reflection.h"

using namespace eng;

namespace {

// Outlives both scenes and engine, so hooks of objects that are already freed can still be
// checked.
std::vector<std::string> g_events;

class Marker : public Component {
 public:
  std::string id;
  void created() override { g_events.push_back(id + ".created"); }
  void hidden() override { g_events.push_back(id + ".hidden"); }
  void firstFrame() override { g_events.push_back(id + ".firstFrame"); }
  static void reflect(TypeBuilder<Marker>& t) { t.field("id", &Marker::id); }
};
ENG_REGISTER_TYPE(Marker);

// Body of a test scene: one object with a Marker, both carrying the given name. It runs when the
// scene is loaded, not when it is registered.
void buildNamed(const std::string& name) {
  auto& m = Object::create(name).add<Marker>();
  m.id = name;  // set before created runs: the builder holds the lifecycle
}

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_events.clear();
    SceneRegistry::add({0, "first", [] { buildNamed("A"); }});
    SceneRegistry::add({3, "third", [] { buildNamed("B"); }});
    // This one is loaded by its name, the other two by their index.
    SceneRegistry::add({-1, "named", [] { buildNamed("N"); }});
  }
  // The registry is static and would carry these scenes into the next test. TearDown runs before
  // the engine member is destroyed.
  void TearDown() override { SceneRegistry::clear(); }
  Engine engine;
};

}  // namespace

TEST_F(SceneTest, LoadTakesEffectAtFrameEndAndReplacesTheScene) {
  // A true result means that the load was accepted, not that it has happened.
  ASSERT_TRUE(engine.scenes().load(0));
  EXPECT_EQ(Object::findPath("/A"), nullptr) << "not before the frame ends";
  engine.frame(0.01);
  ASSERT_NE(Object::findPath("/A"), nullptr);
  EXPECT_EQ(engine.scenes().currentIndex(), 0);
  // The scene is built at the end of the frame, so its objects are created there but get
  // firstFrame in the following one.
  EXPECT_EQ(g_events, (std::vector<std::string>{"A.created"}));
  engine.frame(0.01);
  EXPECT_EQ(g_events.back(), "A.firstFrame");

  engine.scenes().load(3);
  engine.frame(0.01);
  EXPECT_EQ(Object::findPath("/A"), nullptr);
  EXPECT_NE(Object::findPath("/B"), nullptr);
  EXPECT_EQ(engine.scenes().currentName(), "third");
  // Replacing a scene still sends hidden to the objects that go with it.
  EXPECT_NE(std::find(g_events.begin(), g_events.end(), "A.hidden"), g_events.end());
}

// Objects destroyed in the frame that replaces their scene are freed once, with the scene,
// not a second time from the destroy queue at the frame's end.
TEST_F(SceneTest, ObjectsDestroyedInTheFrameOfALoadAreFreedOnce) {
  ASSERT_TRUE(engine.scenes().load(0));
  engine.frame(0.01);
  Object* a = Object::findPath("/A");
  ASSERT_NE(a, nullptr);
  Object& child = Object::create("Child", a);
  Object& loose = Object::create("Loose");
  // Child would go with its parent A and Loose with the scene, yet both are also waiting in the
  // destroy queue when the load takes effect.
  Object::destroy(child);
  Object::destroy(loose);
  engine.scenes().load(3);
  engine.frame(0.01);
  EXPECT_EQ(Object::findPath("/A"), nullptr);
  EXPECT_EQ(Object::findPath("/Loose"), nullptr);
  EXPECT_NE(Object::findPath("/B"), nullptr);
  // A further frame gives any stale entry left in the queue a chance to do harm.
  engine.frame(0.01);
  EXPECT_EQ(engine.scenes().currentIndex(), 3);
}

TEST_F(SceneTest, SurvivorsKeepTheirStateAcrossLoads) {
  Object& keeper = Object::create("Keeper");
  Object::create("Inside", &keeper);
  // Named after add, so created is logged without the K; the test looks just for "K.hidden".
  keeper.add<Marker>().id = "K";
  // Marks the root alone; Inside is expected to survive as its child, while Temp is not marked and
  // goes.
  keeper.dontDestroyOnLoad();
  Object::create("Temp");
  keeper.setLocalPosition({1, 2, 3});

  engine.scenes().load("named");
  engine.frame(0.01);
  ASSERT_NE(Object::findPath("/Keeper/Inside"), nullptr);
  EXPECT_EQ(Object::findPath("/Temp"), nullptr);
  EXPECT_EQ(Object::findPath("/Keeper")->localPosition(), (Vec3{1, 2, 3}));
  // A survivor is not hidden and shown again around the load: its hidden hook must not run at all.
  EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "K.hidden"), 0);
  EXPECT_TRUE(Object::findPath("/Keeper")->activeInHierarchy());
}

TEST_F(SceneTest, UnknownSceneIsReportedAndNothingChanges) {
  CaptureLog log;
  engine.scenes().load(0);
  engine.frame(0.01);
  EXPECT_FALSE(engine.scenes().load(9));
  EXPECT_FALSE(engine.scenes().load("nowhere"));
  // Loads take effect at the end of a frame, so this one would expose a refused load that had been
  // queued anyway.
  engine.frame(0.01);
  EXPECT_TRUE(log.sink->contains("Scene with build index 9 is not in the build"));
  EXPECT_TRUE(log.sink->contains("Scene 'nowhere' is not in the build"));
  EXPECT_EQ(engine.scenes().currentIndex(), 0);
  EXPECT_NE(Object::findPath("/A"), nullptr);
}
