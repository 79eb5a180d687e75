// Timed hiding: the panel goes `time` seconds of game time after the DisableMe is shown.
#include "BehaviourFixture.h"
#include "menu/ui/DisableMe.h"

class DisableMeTest : public BehaviourFixture {
 protected:
  DisableMeTest() {
    panel = &eng::Object::create("Panel");
    engine.holdLifecycle();
    timer = &eng::Object::create("Timer");
    disable = &timer->add<DisableMe>();
    disable->panel = panel;
    disable->time = 1.5f;
    engine.releaseLifecycle();
  }
  eng::Object* panel = nullptr;
  eng::Object* timer = nullptr;
  DisableMe* disable = nullptr;
};

TEST_F(DisableMeTest, RegistersItsInstance) { EXPECT_EQ(DisableMe::instance.get(), disable); }

TEST_F(DisableMeTest, HidesThePanelAfterItsTime) {
  frames(80, 0.0125);  // 1.0 s
  EXPECT_TRUE(panel->activeSelf());
  frames(40, 0.0125);  // 1.5 s
  EXPECT_FALSE(panel->activeSelf());
}

TEST_F(DisableMeTest, CountsGameTimeOnly) {
  engine.setTimeScale(0);
  frames(200, 0.05);
  EXPECT_TRUE(panel->activeSelf());
  engine.setTimeScale(1);
  frames(31, 0.05);
  EXPECT_FALSE(panel->activeSelf());
}

TEST_F(DisableMeTest, ShowingAgainRestartsTheCountdown) {
  frames(20, 0.05);  // 1.0 s
  timer->setActive(false);
  timer->setActive(true);
  frames(20, 0.05);  // 2.0 s: past the first showing's time
  EXPECT_TRUE(panel->activeSelf());
  frames(11, 0.05);  // 2.55 s: past the second's
  EXPECT_FALSE(panel->activeSelf());
}

TEST_F(DisableMeTest, KillMeWithoutAPanelSaysSo) {
  disable->panel = nullptr;
  disable->killMe();
  EXPECT_TRUE(logged("panel is Null"));
}
