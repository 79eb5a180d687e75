// The resolution setter: registered, kept across scene changes, and marked done on its first frame.
#include "BehaviourFixture.h"
#include "menu/ui/ScreenResolution.h"
#include "platform/engine/Scene.h"

// The done mark is static and outlives the object that set it, so the fixture clears it before and
// after each test. Registration and survival are checked with no frame run, the mark after one.
class ScreenResolutionTest : public BehaviourFixture {
 protected:
  ScreenResolutionTest() { ScreenResolution::isDone = false; }
  ~ScreenResolutionTest() override { ScreenResolution::isDone = false; }
};

TEST_F(ScreenResolutionTest, RegistersAndSurvivesSceneChanges) {
  eng::Object& o = eng::Object::create("Resolution");
  auto& setter = o.add<ScreenResolution>();
  EXPECT_EQ(ScreenResolution::instance.get(), &setter);
  EXPECT_TRUE(o.survivesSceneChanges());
}

TEST_F(ScreenResolutionTest, TheFirstFrameMarksTheRunDone) {
  eng::Object::create("Resolution").add<ScreenResolution>();
  EXPECT_FALSE(ScreenResolution::isDone);
  frames(1);
  EXPECT_TRUE(ScreenResolution::isDone);
}
