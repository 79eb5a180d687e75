// The frames-per-second label: a moving average of the real frame time, weight 0.1 for the
// newest frame, and a target frame rate of 30 from its first frame on.
#include <cmath>

#include "BehaviourFixture.h"
#include "menu/ui/FpsCounter.h"
#include "platform/engine/ui/Text.h"

// The fixture puts the label and the counter on one object and joins them, and the tests feed in
// frames of a chosen length. The average starts at 0, so the first figures read far too high until
// enough frames have passed.
class FpsCounterTest : public BehaviourFixture {
 protected:
  FpsCounterTest() {
    eng::Object& o = element(canvas(), "Fps", {});
    label = &o.add<eng::Text>();
    counter = &o.add<FpsCounter>();
    counter->fpsDisplay = label;
  }
  eng::Text* label = nullptr;
  FpsCounter* counter = nullptr;
};

TEST_F(FpsCounterTest, FirstFrameSetsTheTargetFrameRate) {
  engine.app.targetFrameRate = 60;
  frames(1);
  EXPECT_EQ(engine.app.targetFrameRate, 30);
}

// The first frame gives 0 + (0.02 - 0) * 0.1 = 0.002, which the label shows as 1 / 0.002 = 500.
TEST_F(FpsCounterTest, AverageWeighsTheNewestFrameByATenth) {
  frames(1, 0.02);
  EXPECT_FLOAT_EQ(counter->deltaTime, 0.002f);
  EXPECT_EQ(label->text, "FPS: 500");
  frames(1, 0.02);
  EXPECT_FLOAT_EQ(counter->deltaTime, 0.0038f);  // 0.002 + (0.02 - 0.002) * 0.1
}

TEST_F(FpsCounterTest, SettlesOnTheFrameRate) {
  struct Case {
    double frameSeconds;
    const char* label;
  };
  // The average carries over from case to case; after 400 frames the old value's share is 0.9^400,
  // too small to show.
  for (Case c : {Case{1.0 / 60, "FPS: 60"}, Case{1.0 / 30, "FPS: 30"}, Case{1.0 / 144, "FPS: 144"}}) {
    frames(400, c.frameSeconds);
    EXPECT_EQ(label->text, c.label);
  }
}

TEST_F(FpsCounterTest, ZeroLengthFramesLeaveTheLabelAlone) {
  label->text = "before";
  frames(3, 0);
  EXPECT_EQ(counter->deltaTime, 0);
  EXPECT_EQ(label->text, "before");
}

TEST_F(FpsCounterTest, WorksWithoutALabel) {
  counter->fpsDisplay = nullptr;
  frames(2, 0.02);
  EXPECT_FLOAT_EQ(counter->deltaTime, 0.0038f);
}
