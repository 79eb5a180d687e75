// Sliders and scroll bars: clamping, whole numbers, change notifications, dragging, and the
// parts that follow the value.
#include <vector>

#include "UiFixture.h"
#include "platform/engine/ui/Scrollbar.h"
#include "platform/engine/ui/Slider.h"

using namespace eng;

namespace {

// Gives each test a 200 by 20 track in the middle of the screen with a slider on it, and records
// in `changes` the values its listener is told. Tests move the slider by setters, by reflected
// fields or by touches, then compare the value, the recorded changes and the anchors of its parts.
// The listener is attached before the test body runs, so a notification caused by changing the
// range is recorded too. A touch is sent first and checked only after a frame has run.
class SliderTest : public UiFixture {
 protected:
  SliderTest() {
    Object& c = canvas();
    track = &image(c, "Volume", {0, 0}, {200, 20});  // x from 540 to 740 on screen
    slider = &track->add<Slider>();
    slider->onValueChanged.addListener([this](float v) { changes.push_back(v); });
  }
  Object* track = nullptr;
  Slider* slider = nullptr;
  std::vector<float> changes;
};

struct ClampCase {
  float min, max;
  bool whole;
  float set, expected;
};

class SliderClamp : public SliderTest, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(SliderClamp, ValueStaysInRangeAndRoundsWhenAsked) {
  const ClampCase& c = GetParam();
  // Range and rounding are set before the value, so the value is judged against the case's own
  // limits. For {2, 5} the minimum is above the default maximum of 1 until the next line, so the
  // setters have to accept that order.
  slider->setMinValue(c.min);
  slider->setMaxValue(c.max);
  slider->setWholeNumbers(c.whole);
  slider->setValue(c.set);
  EXPECT_FLOAT_EQ(slider->value(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, SliderClamp,
                         ::testing::Values(ClampCase{0, 10, false, 3.25f, 3.25f}, ClampCase{0, 10, false, 12, 10},
                                           ClampCase{0, 10, false, -1, 0}, ClampCase{0, 10, true, 3.6f, 4},
                                           ClampCase{0, 10, true, 3.4f, 3}, ClampCase{2, 5, true, 9, 5},
                                           ClampCase{-1, 1, false, -0.5f, -0.5f}));

TEST_F(SliderTest, EveryChangeNotifiesOnceAndTheSameValueNotAtAll) {
  slider->setMaxValue(10);
  slider->setWholeNumbers(true);
  slider->setValue(4);
  slider->setValue(4.2f);  // rounds to the value it has
  // The silent 6 must be missing from `changes`, while 11 is clamped to 10 and reported as 10, not
  // as the number asked for.
  slider->setValueWithoutNotify(6);
  slider->setValue(11);
  EXPECT_EQ(changes, (std::vector<float>{4, 10}));
  EXPECT_FLOAT_EQ(slider->value(), 10);

  slider->setMaxValue(8);  // a narrower range moves the value, which is a change
  EXPECT_EQ(changes.back(), 8);
}

TEST_F(SliderTest, ValuesThatAreNotNumbersAreRefused) {
  slider->setValue(0.5f);
  // NaN compares false with both limits, so clamping by comparison alone could let it through.
  slider->setValue(std::nanf(""));
  EXPECT_FLOAT_EQ(slider->value(), 0.5f);
  EXPECT_TRUE(log->contains("Slider on /Canvas/Volume: the value must be a number"));
  const FieldInfo* f = Reflection::find("Slider")->field("value");
  // A reflected set reports refusal through its returned text, and an empty string means it
  // succeeded.
  EXPECT_EQ(f->set(slider, Value(std::nanf(""))), "the value must be a number");
  EXPECT_EQ(f->set(slider, Value(3)), "");
  EXPECT_FLOAT_EQ(slider->value(), 1) << "the console's value is clamped like any other";
}

TEST_F(SliderTest, DraggingAlongTheTrackSetsTheValue) {
  slider->setMaxValue(10);
  slider->setWholeNumbers(true);
  // 590 is 50 of the track's 200 units from its left end at 540, so 0.25 of the range 0 to 10
  // gives 2.5.
  engine.input.sendTouchBegin(1, {590, 360});  // a quarter along
  engine.frame(1.0 / 60);
  EXPECT_FLOAT_EQ(slider->value(), 3);  // 2.5 rounds away from zero
  // (700 - 540) / 200 is 0.8, giving 8; y is 60 from the track's centre line, well outside its
  // height of 20.
  engine.input.sendTouchMove(1, {700, 420});  // off the track vertically still drags
  engine.frame(1.0 / 60);
  EXPECT_FLOAT_EQ(slider->value(), 8);
  engine.input.sendTouchMove(1, {900, 360});
  engine.frame(1.0 / 60);
  EXPECT_FLOAT_EQ(slider->value(), 10);
  engine.input.sendTouchEnd(1);
  engine.frame(1.0 / 60);
  engine.input.sendTouchBegin(2, {900, 360});  // a new touch off the slider moves nothing
  engine.frame(1.0 / 60);
  // The left end of the track would give 0 if a touch that began elsewhere could take hold of the
  // slider.
  engine.input.sendTouchMove(2, {540, 360});
  engine.frame(1.0 / 60);
  EXPECT_FLOAT_EQ(slider->value(), 10);
  EXPECT_EQ(changes, (std::vector<float>{3, 8, 10}));
}

TEST_F(SliderTest, FillAndHandleFollowTheValue) {
  // With a zero size the fill's extent comes from its anchors alone.
  Object& fill = element(*track, "Fill", {0, 0}, {0, 0});
  Object& handle = element(*track, "Handle", {0, 0}, {20, 20});
  slider->fillRect = fill.get<RectTransform>();
  slider->handleRect = handle.get<RectTransform>();
  slider->setMaxValue(4);
  slider->setValue(1);
  EXPECT_EQ(fill.get<RectTransform>()->anchorMax, (Vec2{0.25f, 1}));
  EXPECT_EQ(handle.get<RectTransform>()->anchorMin, (Vec2{0.25f, 0}));
  // A quarter of 200 from the left end: 540 + 50 = 590.
  EXPECT_NEAR(handle.get<RectTransform>()->screenCenter().x, 590, 1e-3f);

  const FieldInfo* direction = Reflection::find("Slider")->field("direction");
  EXPECT_EQ(direction->set(slider, Value("right-to-left")), "");
  // Reversed, the fill grows from the right edge, so it starts at 1 - 0.25 = 0.75.
  EXPECT_EQ(fill.get<RectTransform>()->anchorMin, (Vec2{0.75f, 0}));
  EXPECT_NE(direction->set(slider, Value("sideways")), "");
}

TEST_F(SliderTest, ScrollbarClampsAndDragsItsHandleCentre) {
  Object& bar = image(*track->parent(), "Scroll", {0, -200}, {400, 20});  // x from 440 to 840
  Object& handle = element(bar, "Handle", {0, 0}, {0, 0});
  auto& scroll = bar.add<Scrollbar>();
  scroll.handleRect = handle.get<RectTransform>();
  std::vector<float> seen;
  scroll.onValueChanged.addListener([&](float v) { seen.push_back(v); });

  scroll.setSize(0.5f);
  scroll.setValue(1.5f);
  EXPECT_FLOAT_EQ(scroll.value(), 1);
  // A handle of size 0.5 leaves half the bar for travel, so value 1 puts its left edge at 1 * (1 -
  // 0.5) = 0.5.
  EXPECT_EQ(handle.get<RectTransform>()->anchorMin.x, 0.5f);
  EXPECT_EQ(handle.get<RectTransform>()->anchorMax.x, 1.0f);
  // Size is clamped to 1 as well, and changing it adds nothing to `seen`.
  scroll.setSize(2);
  EXPECT_FLOAT_EQ(scroll.size(), 1);
  scroll.setSize(0.5f);

  // The handle is 200 wide, so its centre travels from 540 to 740, and (640 - 540) / 200 gives
  // 0.5.
  engine.input.sendTouchBegin(1, {640, 160});  // the middle: handle centred, value 0.5
  engine.frame(1.0 / 60);
  EXPECT_FLOAT_EQ(scroll.value(), 0.5f);
  engine.input.sendTouchMove(1, {500, 160});  // handle's centre can go no further left than a quarter
  engine.frame(1.0 / 60);
  EXPECT_FLOAT_EQ(scroll.value(), 0);
  EXPECT_EQ(seen, (std::vector<float>{1, 0.5f, 0}));
}

}  // namespace
