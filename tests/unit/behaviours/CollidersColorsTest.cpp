// The collider aid: the box collider's volume in world space, in see-through orange, for the
// debug overlay to draw.
#include "BehaviourFixture.h"
#include "gameplay/CollidersColors.h"
#include "platform/physics/Colliders.h"

using CollidersColorsTest = BehaviourFixture;

// The parent's scale of 2 applies to the child's offset, so x is 10 + 2 * 1 = 12. The scales
// multiply per axis to {2, 6, 2}, which turns the size {2, 1, 4} into {4, 6, 8}. That size is
// measured along the box's own axes: the quarter turn about y is carried by the rotation alone and
// must not swap x and z.
TEST_F(CollidersColorsTest, TheBoxFollowsTheObjectAndItsCollider) {
  eng::Object& parent = eng::Object::create("Zone");
  parent.setLocalPosition({10, 0, 0});
  parent.setLocalScale({2, 2, 2});
  eng::Object& trigger = eng::Object::create("Trigger", &parent);
  trigger.setLocalPosition({1, 0, 0});
  trigger.setLocalEuler({0, 90, 0});
  trigger.setLocalScale({1, 3, 1});
  auto& box = trigger.add<eng::BoxCollider>();
  box.isTrigger = true;
  box.size = {2, 1, 4};
  box.center = {0, 0.5f, 0};
  auto aid = trigger.add<CollidersColors>().aidBox();
  ASSERT_TRUE(aid.has_value());
  EXPECT_NEAR(aid->center.x, 12, 1e-4f);
  EXPECT_NEAR(aid->center.y, 3, 1e-4f);  // the collider's centre, 0.5 up, times a scale of 6
  EXPECT_NEAR(aid->center.z, 0, 1e-4f);
  EXPECT_EQ(aid->size, (eng::Vec3{4, 6, 8}));
  EXPECT_LT(eng::angleBetween(aid->rotation, trigger.rotation()), 1e-3f);
  EXPECT_EQ(aid->color, (eng::Color{1, 0.5f, 0, 0.75f}));
}

TEST_F(CollidersColorsTest, NoBoxWithoutABoxCollider) {
  eng::Object& o = eng::Object::create("Ball");
  o.add<eng::SphereCollider>();
  EXPECT_FALSE(o.add<CollidersColors>().aidBox().has_value());
}

// Each aid has its own box size, so the sizes in the result tell which objects got through. An
// inactive object, a disabled aid and a box collider without an aid all stay out.
TEST_F(CollidersColorsTest, TheOverlayGetsOnlyShownAids) {
  auto aidOn = [](eng::Object& o, eng::Vec3 size) {
    o.add<eng::BoxCollider>().size = size;
    return &o.add<CollidersColors>();
  };
  eng::Object& shown = eng::Object::create("Shown");
  aidOn(shown, {1, 1, 1});
  eng::Object& hidden = eng::Object::create("Hidden");
  aidOn(hidden, {2, 2, 2});
  hidden.setActive(false);
  eng::Object& disabled = eng::Object::create("Disabled");
  aidOn(disabled, {3, 3, 3})->setEnabled(false);
  eng::Object& nested = eng::Object::create("Nested", &shown);
  aidOn(nested, {4, 4, 4});
  eng::Object::create("Plain").add<eng::BoxCollider>();

  auto boxes = CollidersColors::aidBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].size, (eng::Vec3{1, 1, 1}));
  EXPECT_EQ(boxes[1].size, (eng::Vec3{4, 4, 4}));
}

TEST(CollidersColorsOverlay, AidsReachTheOverlayOnlyWhileItIsOn) {
  eng::Engine engine;
  eng::Object& zone = eng::Object::create("Zone");
  zone.add<eng::BoxCollider>().size = {2, 1, 4};
  zone.add<CollidersColors>();
  eng::DebugDraw::setEnabled(false);
  EXPECT_TRUE(eng::DebugDraw::collect().empty());
  eng::DebugDraw::setEnabled(true);
  auto boxes = eng::DebugDraw::collect();
  // The switch is static and would stay on for later tests, so it goes off before the assertions,
  // where a failed ASSERT would leave the test early.
  eng::DebugDraw::setEnabled(false);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].size, (eng::Vec3{2, 1, 4}));
  EXPECT_EQ(boxes[0].color, CollidersColors::kColor);
}
