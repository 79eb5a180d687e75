// The spinner: Speed degrees per frame about its own z axis, times the time scale.
#include "BehaviourFixture.h"
#include "gameplay/Rotate.h"

class RotateTest : public BehaviourFixture {
 protected:
  RotateTest() {
    spinner = &eng::Object::create("Spinner");
    spinner->add<rotate>().Speed = 2;
  }
  float z() const { return spinner->localEuler().z; }
  eng::Object* spinner = nullptr;
};

TEST_F(RotateTest, TurnsPerFrameNotPerSecond) {
  frames(60, 1.0 / 60);
  EXPECT_NEAR(z(), 120, 1e-2f);
  spinner->setLocalEuler({0, 0, 0});
  frames(30, 1.0 / 30);  // the same second at half the frame rate turns half as far
  EXPECT_NEAR(z(), 60, 1e-2f);
}

TEST_F(RotateTest, FollowsTheTimeScale) {
  engine.setTimeScale(0);
  frames(60);
  EXPECT_NEAR(z(), 0, 1e-4f);
  engine.setTimeScale(0.5f);
  frames(60);
  EXPECT_NEAR(z(), 60, 1e-2f);
}

TEST_F(RotateTest, TurnsAboutItsOwnAxis) {
  spinner->setLocalEuler({90, 0, 0});  // its own z axis now points down the world's y
  frames(45);             // 90 degrees
  const eng::Vec3 forward = spinner->forward();
  const eng::Vec3 right = spinner->right();
  EXPECT_NEAR(forward.y, -1, 1e-4f) << "the axis it turns about stays put";
  EXPECT_NEAR(right.z, 1, 1e-4f) << "its x axis has turned a quarter about that axis";
}
