// The slide-in: one screen away when shown, then the same share of the remaining way each frame.
#include "BehaviourFixture.h"
#include "menu/ui/UI_SlideIn.h"
#include "platform/engine/Reflection.h"

namespace {

// The position where the panel comes to rest, and where it must stand at the moment it is shown.
struct StartCase {
  const char* slideType;
  eng::Vec2 resting;
  eng::Vec2 start;  // on a 1920 x 1080 screen
};

struct SmoothCase {
  float from, to, t, result;
};

}  // namespace

// The screen size is fixed first because the starting distance is taken from it when slide()
// releases the lifecycle.
class UI_SlideInTest : public BehaviourFixture {
 protected:
  UI_SlideInTest() {
    engine.device.screenWidth = 1920;
    engine.device.screenHeight = 1080;
  }

  // Built while the lifecycle is held, as scenes are, so the fields are in place when it is shown.
  UI_SlideIn& slide(const char* slideType, eng::Vec2 resting, float smooth) {
    engine.holdLifecycle();
    element_ = &element(canvas(), "Panel", resting);
    UI_SlideIn& s = element_->add<UI_SlideIn>();
    EXPECT_EQ(eng::Reflection::of(s)->field("slideType")->set(&s, slideType), "");
    s.smooth = smooth;
    engine.releaseLifecycle();
    return s;
  }
  eng::Vec2 position() const { return element_->get<eng::RectTransform>()->anchoredPosition; }

  eng::Object* element_ = nullptr;
};

class SlideInStart : public UI_SlideInTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(SlideInStart, ShownOneScreenAway) {
  const auto& c = GetParam();
  UI_SlideIn& s = slide(c.slideType, c.resting, 0.5f);
  EXPECT_EQ(s.anchoredPosition, c.resting);
  EXPECT_EQ(position(), c.start);
  EXPECT_EQ(s.startingPosition, c.start);
}

// The start lies one screen plus the resting offset away from zero, on the side the panel comes
// from: -(1080 + 100) = -1180 for the bottom and -(1920 + 50) = -1970 for the left. The other axis
// keeps its resting value.
INSTANTIATE_TEST_SUITE_P(Types, SlideInStart,
                         ::testing::Values(StartCase{"FromBottom", {0, 0}, {0, -1080}},
                                           StartCase{"FromBottom", {0, 100}, {0, -1180}},
                                           StartCase{"FromTop", {30, 100}, {30, 1180}},
                                           StartCase{"FromLeft", {50, 20}, {-1970, 20}},
                                           StartCase{"FromRight", {50, 20}, {1970, 20}}));

TEST_F(UI_SlideInTest, GlidesTheSameShareEveryFrame) {
  slide("FromBottom", {0, 0}, 0.5f);  // h = 0.5: half the remaining way per frame
  frames(1);
  EXPECT_FLOAT_EQ(position().y, -540);
  frames(1);
  EXPECT_FLOAT_EQ(position().y, -270);
  float last = position().y;
  for (int i = 0; i < 60; ++i) {
    frames(1);
    EXPECT_GE(position().y, last);
    EXPECT_LE(position().y, 0) << "no overshoot";
    last = position().y;
  }
  EXPECT_NEAR(last, 0, 1e-3f);
}

// A smooth of 1 covers the whole way in one frame, so x lands on 50. The position is taken from
// startingPosition on both axes, which is why the 999 shows up in y.
TEST_F(UI_SlideInTest, GlidesOnlyAlongItsAxis) {
  UI_SlideIn& s = slide("FromLeft", {50, 20}, 1.0f);
  s.startingPosition.y = 999;  // a vertical offset a horizontal slide never touches
  frames(1);
  EXPECT_EQ(position(), (eng::Vec2{50, 999}));
}

// CloseWindow replaces the resting place itself, so it outlasts hiding. The next showing starts
// from -(1080 + 1350) = -2430 and glides to 1350, not back to 0.
TEST_F(UI_SlideInTest, CloseWindowKeepsTheNewRestingPlace) {
  UI_SlideIn& s = slide("FromBottom", {0, 0}, 1.0f);
  frames(1);
  EXPECT_FLOAT_EQ(position().y, 0);
  s.CloseWindow();
  frames(1);
  EXPECT_FLOAT_EQ(position().y, 1350);  // 1.25 × 1080
  element_->setActive(false);
  element_->setActive(true);
  EXPECT_FLOAT_EQ(position().y, -1080 - 1350);
  frames(1);
  EXPECT_FLOAT_EQ(position().y, 1350) << "it glides toward the closed place again";
}

// The first frame already brings the panel to rest, so a later move could only come from
// CloseWindow.
TEST_F(UI_SlideInTest, CloseWindowDoesNothingVisibleForSideways) {
  UI_SlideIn& s = slide("FromRight", {50, 20}, 1.0f);
  frames(1);
  s.CloseWindow();
  frames(3);
  EXPECT_EQ(position(), (eng::Vec2{50, 20}));
}

// A refused value must leave the earlier one in place.
TEST_F(UI_SlideInTest, RefusesUnknownSlideTypes) {
  UI_SlideIn& s = slide("FromTop", {0, 0}, 1.0f);
  EXPECT_NE(eng::Reflection::of(s)->field("slideType")->set(&s, "Diagonal"), "");
  EXPECT_EQ(*eng::Reflection::of(s)->field("slideType")->get(&s).as<std::string>(), "FromTop");
}

class SmoothStep : public ::testing::TestWithParam<SmoothCase> {};

TEST_P(SmoothStep, Values) {
  const auto& c = GetParam();
  EXPECT_NEAR(UI_SlideIn::smoothStep(c.from, c.to, c.t), c.result, 1e-5f);
}

// The share is t * t * (3 - 2 * t), so 0.1 gives 0.01 * 2.8 = 0.028, or 2.8 of 100. A t outside 0
// to 1 is held to the nearer end: 2 gives the target and -1 the start, so a step cannot overshoot.
INSTANTIATE_TEST_SUITE_P(Shares, SmoothStep,
                         ::testing::Values(SmoothCase{0, 100, 0.1f, 2.8f}, SmoothCase{0, 100, 0.5f, 50},
                                           SmoothCase{0, 100, 1, 100}, SmoothCase{0, 100, 2, 100},
                                           SmoothCase{0, 100, -1, 0}, SmoothCase{-1080, 0, 0.5f, -540},
                                           SmoothCase{10, 10, 0.3f, 10}));
