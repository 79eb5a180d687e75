// What the 3D pass takes from the scene, without a GL context.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

#include "platform/engine/Camera.h"
#include "platform/engine/DebugDraw.h"
#include "platform/engine/Engine.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Object.h"
#include "platform/frontend/SceneGather.h"

using namespace eng;

namespace {

// Builds small scenes and checks the draw items, batches and lighting taken from them.
// gatherDrawItems turns the live objects into DrawItems, cameraView describes a camera's view, and
// batchForView puts the items seen in it into opaque and transparent batches, one slot per shape
// and detail level. gatherDrawItems keeps its items between calls, so the later tests change a
// scene and compare them with walkDrawItems, which starts afresh. Objects belong to the running
// engine, so an Engine has to exist before the first shape is made.
Object& shape(const char* name, Vec3 at, Object* parent = nullptr) {
  Object& o = Object::create(name, parent);
  o.setLocalPosition(at);
  o.add<MeshRenderer>();
  return o;
}

// The two points have to differ, since the view direction is their difference. With no parent, the
// local placement is also the world one.
Camera& cameraAt(Vec3 at, Vec3 lookAt) {
  Object& o = Object::create("Camera");
  o.setLocalPosition(at);
  o.setLocalRotation(Quat::lookRotation(lookAt - at));
  return o.add<Camera>();
}

// How many items are left for this camera once its mask, far clip and frustum have been applied.
size_t batched(const std::vector<DrawItem>& items, const Camera& cam) {
  ShapeBatches b;
  batchForView(items, cameraView(cam, 16.0f / 9), b);
  return b.size();
}

TEST(SceneGatherTest, HiddenObjectsAndDisabledRenderersAreLeftOut) {
  Engine engine;
  shape("A", {0, 0, 0});
  Object& parent = shape("B", {1, 0, 0});
  shape("C", {2, 0, 0}, &parent);
  shape("D", {3, 0, 0}).get<MeshRenderer>()->setEnabled(false);
  // A, B and C; D's renderer is off. Hiding B then takes C with it and leaves A.
  EXPECT_EQ(gatherDrawItems().size(), 3u);
  parent.setActive(false);
  EXPECT_EQ(gatherDrawItems().size(), 1u) << "a hidden parent hides its children";
}

TEST(SceneGatherTest, WorldPlacementFollowsTheHierarchy) {
  Engine engine;
  Object& parent = Object::create("Parent");
  parent.setLocalPosition({10, 0, 0});
  parent.setLocalEuler({0, 90, 0});
  parent.setLocalScale({2, 2, 2});
  Object& child = shape("Child", {1, 0, 0}, &parent);
  // The offset is in the child's own space, so the parent's scale stretches it: one up becomes a
  // centre two above the child's origin.
  child.get<MeshRenderer>()->offset = {0, 1, 0};
  const auto items = gatherDrawItems();
  ASSERT_EQ(items.size(), 1u);
  const Vec3 expected = child.transformPoint({0, 1, 0});
  EXPECT_NEAR(items[0].centre.x, expected.x, 1e-4f);
  EXPECT_NEAR(items[0].centre.y, expected.y, 1e-4f);
  EXPECT_NEAR(items[0].centre.z, expected.z, 1e-4f);
  // Nothing but the parent is scaled, so its factor of 2 is all that enlarges the unit box's
  // radius.
  EXPECT_NEAR(items[0].radius, primitiveBoundingRadius(MeshShape::Box) * 2, 1e-4f);
}

TEST(SceneGatherTest, CullingMaskPicksLayers) {
  Engine engine;
  shape("Zero", {0, 0, 0});
  shape("Eight", {1, 0, 0}).layer = 8;
  Camera& cam = cameraAt({0, 2, -10}, {0, 0, 0});
  // One gather serves all three masks, because the mask is applied in batchForView and not while
  // gathering.
  const auto items = gatherDrawItems();
  EXPECT_EQ(batched(items, cam), 2u);
  cam.cullingMask = 1 << 8;
  EXPECT_EQ(batched(items, cam), 1u);
  cam.cullingMask = 0;
  EXPECT_EQ(batched(items, cam), 0u);
}

TEST(SceneGatherTest, FarClipAndFrustumLeaveOutWhatCannotBeSeen) {
  Engine engine;
  shape("Near", {0, 0, 0});
  shape("Far", {0, 0, 100});
  shape("Behind", {0, 0, -30});
  // Looking along +z from -10, the boxes lie 10 and 110 ahead and 20 behind. A far clip of 50
  // keeps the first alone, and one of 2 stops short of that too.
  Camera& cam = cameraAt({0, 0, -10}, {0, 0, 0});
  const auto items = gatherDrawItems();
  EXPECT_EQ(batched(items, cam), 2u) << "near and far, not the one behind";
  cam.farClip = 50;
  EXPECT_EQ(batched(items, cam), 1u);
  cam.farClip = 2;
  EXPECT_EQ(batched(items, cam), 0u);
}

// A tree crown of 3.2 m seen by a 60° camera at 1280×720: the finest level near, coarser
// ones as it goes away, and left out once it covers less than a pixel.
TEST(SceneGatherTest, RoundShapesCoarsenWithDistanceAndVanishBelowAPixel) {
  Engine engine;
  Object& crown = shape("Crown", {0, 0, 5});
  auto* mr = crown.get<MeshRenderer>();
  mr->shape = MeshShape::Sphere;
  mr->size = {3.2f, 3.2f, 3.2f};
  Camera& cam = cameraAt({0, 0, 0}, {0, 0, 1});
  // Beyond the farthest distance tried, so that at 4000 the crown is dropped for its size on
  // screen and not by the far clip.
  cam.farClip = 5000;
  // Places the crown, batches it anew and returns the detail level whose slot it landed in, or -1
  // if it was left out.
  auto detailAt = [&](float distance) {
    crown.setLocalPosition({0, 0, distance});
    ShapeBatches b;
    batchForView(gatherDrawItems(), cameraView(cam, 16.0f / 9, 720), b);
    for (int d = 0; d < kDetailLevels; ++d)
      if (!b.opaque[ShapeBatches::slot(MeshShape::Sphere, d)].empty()) return d;
    return -1;
  };
  EXPECT_EQ(detailAt(5), 0);
  EXPECT_EQ(detailAt(15), 0);
  int previous = 0;
  // Taking the 60° as the vertical angle, the crown is about 1995 / distance pixels high: some 50
  // at 40 m, 6 at 320 m and half a pixel at 4000 m. Neighbouring distances may share a level, but
  // none may go back to a finer one.
  for (float distance : {40.0f, 80.0f, 160.0f, 320.0f}) {
    const int d = detailAt(distance);
    EXPECT_GE(d, previous) << distance << " m";
    previous = d;
  }
  EXPECT_GT(previous, 0);
  EXPECT_EQ(detailAt(4000), -1) << "under a pixel across";
  // Boxes have one level: near or far, slot 0.
  mr->shape = MeshShape::Box;
  crown.setLocalPosition({0, 0, 300});
  ShapeBatches b;
  batchForView(gatherDrawItems(), cameraView(cam, 16.0f / 9, 720), b);
  EXPECT_EQ(b.opaque[ShapeBatches::slot(MeshShape::Box, 0)].size(), 1u);
}

TEST(SceneGatherTest, SeeThroughColoursGoToTheBlendedBatch) {
  Engine engine;
  shape("Glass", {0, 0, 0}).get<MeshRenderer>()->color = {1, 1, 1, 0.5f};
  shape("Solid", {1, 0, 0});
  Camera& cam = cameraAt({0, 0, -10}, {0, 0, 0});
  ShapeBatches b;
  batchForView(gatherDrawItems(), cameraView(cam, 1), b);
  // Both boxes have the same slot number; the alpha decides which of the two arrays is used.
  EXPECT_EQ(b.transparent[ShapeBatches::slot(MeshShape::Box, 0)].size(), 1u);
  EXPECT_EQ(b.opaque[ShapeBatches::slot(MeshShape::Box, 0)].size(), 1u);
}

// Opaque planes go from the highest down (paint over road over ground, seen from above), so
// llvmpipe skips the pixels they hide; equal heights, closed shapes and see-through ones keep
// the scene's order, so shapes touching face to face show the same one as ever.
TEST(SceneGatherTest, OpaquePlanesAreBatchedHighestFirst) {
  Engine engine;
  // Depths in neither rising nor falling order, so a sort by distance in either direction would
  // show up below.
  for (float z : {30.0f, 10.0f, 50.0f, 20.0f}) shape("Box", {0, 0, z});
  shape("Glass far", {0, 0, 60}).get<MeshRenderer>()->color = {1, 1, 1, 0.5f};
  shape("Glass near", {0, 0, 5}).get<MeshRenderer>()->color = {1, 1, 1, 0.5f};
  const struct {
    float height;
    float x;
  } flats[] = {{0, 0}, {0.04f, 1}, {0.02f, 2}, {0.02f, 3}, {0.03f, 4}};
  // Each flat's x serves as its label, read back from the batch further down. They all lie below
  // the camera, which looks down on them.
  for (const auto& f : flats) {
    Object& o = shape("Flat", {f.x, -2 + f.height, 25});
    o.get<MeshRenderer>()->shape = MeshShape::Plane;
    o.get<MeshRenderer>()->size = {1, 1, 1};
  }
  Camera& cam = cameraAt({0, 3, 0}, {0, 0, 30});
  cam.farClip = 200;
  ShapeBatches b;
  batchForView(gatherDrawItems(), cameraView(cam, 16.0f / 9), b);

  const auto& boxes = b.opaque[ShapeBatches::slot(MeshShape::Box, 0)];
  ASSERT_EQ(boxes.size(), 4u);
  const float depths[] = {30, 10, 50, 20};
  // Elements 12, 13 and 14 of the model matrix hold the translation, so 14 is the box's z.
  for (size_t i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(boxes[i].model[14], depths[i]) << "box " << i;

  const auto& planes = b.opaque[ShapeBatches::slot(MeshShape::Plane, 0)];
  ASSERT_EQ(planes.size(), 5u);
  const float xs[] = {1, 4, 2, 3, 0};  // by height, the two at 0.02 as the scene holds them
  for (size_t i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(planes[i].model[12], xs[i]) << "plane " << i;

  const auto& glass = b.transparent[ShapeBatches::slot(MeshShape::Box, 0)];
  ASSERT_EQ(glass.size(), 2u);
  EXPECT_FLOAT_EQ(glass[0].model[14], 60) << "see-through shapes keep the scene's order";
}

TEST(SceneGatherTest, TheSunLightsAlongItsForwardAxis) {
  Engine engine;
  EXPECT_EQ(gatherLighting().light.r, 0) << "no sun: ambient only";
  Object& sun = Object::create("Sun");
  // Forward is +z before the turn. towardLight points back against the light's direction, so a sun
  // shining down gives +y.
  sun.setLocalEuler({90, 0, 0});  // pointing straight down
  auto& light = sun.add<DirectionalLight>();
  light.intensity = 2;
  const Lighting l = gatherLighting();
  EXPECT_NEAR(l.towardLight.y, 1, 1e-5f);
  EXPECT_NEAR(l.light.r, light.color.r * 2, 1e-5f);
  EXPECT_EQ(l.ambient, light.ambient);
}

}  // namespace

TEST(SceneGatherTest, DebugBoxesAreDrawnSeeThroughOnlyWhileTheOverlayIsOn) {
  Engine engine;
  shape("A", {0, 0, 0});
  // Static, so that repeating the test in one process does not register the provider a second
  // time.
  static bool offered = false;
  if (!offered) {
    DebugDraw::addProvider([](std::vector<DebugBox>& out) { out.push_back({{5, 1, 0}, {}, {2, 2, 2}, {1, 0.5f, 0, 0.75f}}); });
    offered = true;
  }
  DebugDraw::setEnabled(false);
  EXPECT_EQ(gatherDrawItems().size(), 1u);
  DebugDraw::setEnabled(true);
  // Held by value, so the items can still be read after the overlay is switched off.
  const auto items = gatherDrawItems();
  // Switched off before the assertions: a failed ASSERT returns at once and would leave the
  // overlay on for the tests that follow.
  DebugDraw::setEnabled(false);
  // At least two, so other providers may add boxes as well; back() does rely on this one coming
  // last.
  ASSERT_GE(items.size(), 2u);
  const DrawItem& box = items.back();
  EXPECT_TRUE(box.transparent);
  EXPECT_NEAR(box.centre.x, 5, 1e-5);
  EXPECT_NEAR(box.centre.y, 1, 1e-5);
}

// Items kept from frame to frame must be what a fresh walk of the scene would make, on the
// very next call after any change.
namespace {

// Exact comparison without tolerance, so the slightest drift counts as stale. A field added to
// DrawItem has to be added here too, or a stale value in it goes unnoticed.
bool same(const DrawItem& a, const DrawItem& b) {
  return a.shape == b.shape && std::equal(std::begin(a.instance.model), std::end(a.instance.model), b.instance.model) &&
         std::equal(std::begin(a.instance.normal), std::end(a.instance.normal), b.instance.normal) &&
         std::equal(std::begin(a.instance.color), std::end(a.instance.color), b.instance.color) && a.centre == b.centre &&
         a.radius == b.radius && a.layer == b.layer && a.transparent == b.transparent && a.castsShadow == b.castsShadow;
}

::testing::AssertionResult keptMatchesAFreshWalk() {
  const std::vector<DrawItem>& kept = gatherDrawItems();
  const std::vector<DrawItem> fresh = walkDrawItems();
  // Checked first, so that fresh[i] stays in range in the loop below.
  if (kept.size() != fresh.size())
    return ::testing::AssertionFailure() << kept.size() << " items kept, " << fresh.size() << " in a fresh walk";
  for (size_t i = 0; i < kept.size(); ++i)
    if (!same(kept[i], fresh[i])) return ::testing::AssertionFailure() << "item " << i << " of " << kept.size() << " is stale";
  return ::testing::AssertionSuccess();
}

// Order counts: the same items in another sequence are not the same. The sizes go first because
// std::equal reads as many items from b as a holds.
bool sameItems(const std::vector<DrawItem>& a, const std::vector<DrawItem>& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), same);
}

// A street: a parent with a house of two parts and a lamp, a loose box, and a second root.
struct Street {
  Object* street;
  Object* house;
  Object* roof;
  Object* lamp;
  Object* box;
  Object* other;
};

// The roof sits two levels below the street, so a change to the street has to travel through the
// house to reach it. In the world the house is at (2, 0, 10), the roof at (2, 2, 10) and the lamp
// at (-2, 0, 10).
Street buildStreet() {
  Street s{};
  s.street = &Object::create("Street");
  s.street->setLocalPosition({0, 0, 10});
  s.house = &shape("House", {2, 0, 0}, s.street);
  s.roof = &shape("Roof", {0, 2, 0}, s.house);
  s.roof->get<MeshRenderer>()->shape = MeshShape::Cylinder;
  s.lamp = &shape("Lamp", {-2, 0, 0}, s.street);
  s.box = &shape("Box", {0, 0, 3});
  s.other = &shape("Other", {5, 0, 0});
  return s;
}

}  // namespace

TEST(SceneGatherTest, KeptItemsShowEveryChangeOnTheNextCall) {
  const struct {
    const char* change;
    std::function<void(Engine&, Street&)> apply;
  } cases[] = {
      {"a leaf moved", [](Engine&, Street& s) { s.roof->setLocalPosition({0, 3, 0}); }},
      {"a parent moved", [](Engine&, Street& s) { s.street->setLocalPosition({1, 0, 10}); }},
      {"a grandparent turned", [](Engine&, Street& s) { s.street->setLocalEuler({0, 30, 0}); }},
      {"a grandparent scaled", [](Engine&, Street& s) { s.street->setLocalScale({1, 2, 1}); }},
      {"placed in world space", [](Engine&, Street& s) { s.roof->setPosition({4, 4, 4}); }},
      {"reparented in place", [](Engine&, Street& s) { s.roof->setParent(s.lamp, false); }},
      {"reparented to the root", [](Engine&, Street& s) { s.house->setParent(nullptr, false); }},
      {"a parent hidden", [](Engine&, Street& s) { s.house->setActive(false); }},
      {"a renderer disabled", [](Engine&, Street& s) { s.lamp->get<MeshRenderer>()->setEnabled(false); }},
      {"recoloured", [](Engine&, Street& s) { s.box->get<MeshRenderer>()->color = {0.1f, 0.2f, 0.3f, 1}; }},
      {"made see-through", [](Engine&, Street& s) { s.box->get<MeshRenderer>()->color.a = 0.5f; }},
      {"resized", [](Engine&, Street& s) { s.lamp->get<MeshRenderer>()->size = {1, 4, 1}; }},
      {"offset", [](Engine&, Street& s) { s.lamp->get<MeshRenderer>()->offset = {0, 2, 0}; }},
      {"reshaped", [](Engine&, Street& s) { s.house->get<MeshRenderer>()->shape = MeshShape::Sphere; }},
      {"no longer casting", [](Engine&, Street& s) { s.house->get<MeshRenderer>()->castShadows = false; }},
      {"moved to a layer", [](Engine&, Street& s) { s.house->layer = 5; }},
      {"a new object", [](Engine&, Street& s) { shape("New", {1, 1, 1}, s.house); }},
      {"a second renderer", [](Engine&, Street& s) { s.box->add<MeshRenderer>().shape = MeshShape::Capsule; }},
      {"a renderer removed", [](Engine&, Street& s) { s.house->removeComponent(*s.house->get<MeshRenderer>()); }},
      {"destroyed", [](Engine&, Street& s) { Object::destroy(*s.house); }},
      {"destroyed and freed", [](Engine& e, Street& s) {
         // destroy only queues the object; the flush is what frees it. The case before this one
         // stops in between, so both states are covered.
         Object::destroy(*s.house);
         e.flushDestroyQueue();
       }},
      // The freed object's memory may well hold the new one: same renderer, same fields.
      {"freed and made again elsewhere", [](Engine& e, Street& s) {
         Object::destroy(*s.box);
         e.flushDestroyQueue();
         shape("Box", {0, 0, 7});
       }},
      {"kept across scenes", [](Engine&, Street& s) { s.box->dontDestroyOnLoad(); }},
  };
  for (const auto& c : cases) {
    // A new engine and street for each case, so no change builds on an earlier one.
    Engine engine;
    Street street = buildStreet();
    // Also fills the kept items before the change. Without this call the first gather would come
    // after it, with nothing old to be stale.
    ASSERT_TRUE(keptMatchesAFreshWalk()) << c.change;
    const std::vector<DrawItem> before = walkDrawItems();
    c.apply(engine, street);
    // Guards the case itself: a change that altered no item would let the next check pass without
    // proving anything.
    EXPECT_FALSE(sameItems(before, walkDrawItems())) << c.change << ": the change shows in a fresh walk";
    EXPECT_TRUE(keptMatchesAFreshWalk()) << c.change;
    // Catches an item that is right on the call after the change but falls back to an old value on
    // the one after that.
    EXPECT_TRUE(keptMatchesAFreshWalk()) << c.change << ", a frame later";
  }
}

// A long run of random changes, each checked on the next call: moves anywhere in the tree,
// shows and hides, recolours, objects made and destroyed, renderers added and removed.
TEST(SceneGatherTest, KeptItemsFollowARandomRunOfChanges) {
  Engine engine;
  // A fixed seed, so a failing step comes up again on the next run with the same standard library.
  std::mt19937 random(7);
  std::vector<Object*> objects;
  // Needs a non-empty list, as the remainder by zero is undefined; the destroy case below keeps it
  // so.
  auto pick = [&]() -> Object& { return *objects[random() % objects.size()]; };
  auto within = [&](float range) { return std::uniform_real_distribution<float>(-range, range)(random); };
  // The walk starts at o itself, so an object counts as below itself.
  auto isBelow = [](const Object& o, const Object& maybeParent) {
    for (const Object* p = &o; p; p = p->parent())
      if (p == &maybeParent) return true;
    return false;
  };
  // Objects 0 to 3 are roots. From 4 on, i / 3 names the parent: 4 and 5 go under 1, 6 to 8 under
  // 2, and 9 to 11 under 3.
  for (int i = 0; i < 12; ++i) objects.push_back(&shape("Start", {within(5), 0, within(5)}, i > 3 ? objects[i / 3] : nullptr));
  for (int step = 0; step < 600; ++step) {
    Object& o = pick();
    switch (random() % 10) {
      case 0: o.setLocalPosition({within(5), within(1), within(5)}); break;
      case 1: o.setLocalEuler({0, within(180), 0}); break;
      case 2: o.setLocalScale({1 + within(0.5f), 1, 1}); break;
      case 3: o.setActive(!o.activeSelf()); break;
      case 4:
        // One time in four the alpha is 0.5, which moves the item between solid and see-through.
        if (auto* mr = o.get<MeshRenderer>()) mr->color = {within(1), 0.5f, 0.5f, random() % 4 ? 1.0f : 0.5f};
        break;
      case 5: objects.push_back(&shape("Made", {within(3), 0, within(3)}, random() % 2 ? &o : nullptr)); break;
      case 6:
        if (objects.size() > 4) {
          Object::destroy(o);
          // Destroying o marks its children as well, so every marked pointer is dropped here. This
          // has to come before the flush, after which destroyed() would read freed memory.
          std::erase_if(objects, [](Object* x) { return x->destroyed(); });
          // Half the time the objects stay queued, so the next check meets both queued and freed
          // ones.
          if (random() % 2) engine.flushDestroyQueue();
          if (objects.empty()) objects.push_back(&shape("Again", {}));
        }
        break;
      case 7:
        // An object with a renderer loses it or gains another with equal chance, and one without
        // gains one, so objects carry none, one or several.
        if (auto* mr = o.get<MeshRenderer>(); mr && random() % 2) o.removeComponent(*mr);
        else o.add<MeshRenderer>().size = {0.5f, 0.5f, 0.5f};
        break;
      case 8: {
        Object& to = pick();
        // Hanging o under itself or one of its descendants would close the parent chain into a
        // loop that isBelow could never leave.
        if (!isBelow(to, o)) o.setParent(&to, random() % 2);
        break;
      }
      case 9:
        if (auto* mr = o.get<MeshRenderer>()) mr->setEnabled(!mr->enabled());
        break;
    }
    // Stops at the first stale step, since later ones could merely be its aftermath.
    ASSERT_TRUE(keptMatchesAFreshWalk()) << "step " << step;
  }
}

// Items kept while one engine ran tell nothing of the next one's objects, wherever they lie.
TEST(SceneGatherTest, KeptItemsDoNotOutliveTheirEngine) {
  {
    // Ends with the inner block, so its objects are gone before the second engine starts.
    Engine engine;
    buildStreet();
    ASSERT_TRUE(keptMatchesAFreshWalk());
  }
  Engine engine;
  Street street = buildStreet();
  // Sets this street apart from the first: items left over from there would show the roof at
  // height 2, not 5.
  street.roof->setLocalPosition({0, 5, 0});
  EXPECT_TRUE(keptMatchesAFreshWalk());
}
