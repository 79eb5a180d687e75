// Buttons: what counts as a click, how pointer events bubble, and the tint by state.
#include <vector>

#include "UiFixture.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"

using namespace eng;

namespace {

// Records the pointer events its object handles.
class PointerProbe : public Component {
 public:
  std::vector<std::string> seen;
  void pointerDown(const PointerEvent&) override { seen.push_back("down"); }
  void pointerUp(const PointerEvent&) override { seen.push_back("up"); }
};

// Puts two images on one canvas: Play, with a button, at the centre, and Other, without one, 200
// units along y. Both are 80 high, so they do not overlap and a touch at one centre cannot hit the
// other. The listener added here counts clicks for the tests.
class ButtonTest : public UiFixture {
 protected:
  ButtonTest() {
    Object& c = canvas();
    play = &image(c, "Play", {0, 0}, {200, 80});
    button = &play->add<Button>();
    button->onClick.addListener([this] { ++clicks; });
    other = &image(c, "Other", {0, 200}, {200, 80});
  }
  // Queues one touch event and runs a frame, so that the event is handled before the helper
  // returns. The same default id in down, move and up ties the three into one touch.
  void down(Vec2 p, int id = 3) {
    engine.input.sendTouchBegin(id, p);
    engine.frame(1.0 / 60);
  }
  void move(Vec2 p, int id = 3) {
    engine.input.sendTouchMove(id, p);
    engine.frame(1.0 / 60);
  }
  void up(Vec2 p, int id = 3) {
    engine.input.sendTouchEnd(id, p);
    engine.frame(1.0 / 60);
  }

  Object* play = nullptr;
  Object* other = nullptr;
  Button* button = nullptr;
  int clicks = 0;
};

TEST_F(ButtonTest, PressAndReleaseOnTheButtonClicksOnce) {
  down(fromCentre({0, 0}));
  EXPECT_EQ(clicks, 0) << "a press alone is no click";
  EXPECT_TRUE(button->pressed());
  engine.frame(1.0 / 60);
  // Still on the button, which reaches 100 to either side and 40 up and down, so the release need
  // not hit the point of the press.
  up(fromCentre({50, 10}));
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(button->pressed());
  engine.runFrames(3, 1.0 / 60);
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, ReleaseAwayFromTheButtonOrAPressThatBeganElsewhereClicksNothing) {
  down(fromCentre({0, 0}));
  move(fromCentre({0, 200}));
  up(fromCentre({0, 200}));
  EXPECT_EQ(clicks, 0) << "released over another element";

  down(fromCentre({0, 200}));
  move(fromCentre({0, 0}));
  up(fromCentre({0, 0}));
  EXPECT_EQ(clicks, 0) << "pressed on another element";

  // Outside both images, so the press belongs to no button though the release lands on one.
  down(fromCentre({500, 300}));
  up(fromCentre({0, 0}));
  EXPECT_EQ(clicks, 0) << "pressed on empty screen";
}

TEST_F(ButtonTest, OnlyAnInteractableButtonClicks) {
  button->setInteractable(false);
  tapAt(fromCentre({0, 0}));
  EXPECT_EQ(clicks, 0);

  button->setInteractable(true);
  down(fromCentre({0, 0}));
  button->setInteractable(false);  // disabled while held
  up(fromCentre({0, 0}));
  EXPECT_EQ(clicks, 0);

  button->setInteractable(true);
  tapAt(fromCentre({0, 0}));
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, TheMouseClicksLikeATouch) {
  engine.input.sendMouseDown(fromCentre({0, 0}));
  engine.frame(1.0 / 60);
  engine.input.sendMouseUp(fromCentre({0, 0}));
  engine.frame(1.0 / 60);
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, TwoFingersOnTwoButtonsClickEach) {
  int otherClicks = 0;
  other->add<Button>().onClick.addListener([&] { ++otherClicks; });
  // Both touches begin in one frame and end in the opposite order in another, so each release must
  // be matched to its press by touch id.
  engine.input.sendTouchBegin(1, fromCentre({0, 0}));
  engine.input.sendTouchBegin(2, fromCentre({0, 200}));
  engine.frame(1.0 / 60);
  engine.input.sendTouchEnd(2, fromCentre({0, 200}));
  engine.input.sendTouchEnd(1, fromCentre({0, 0}));
  engine.frame(1.0 / 60);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(otherClicks, 1);
}

TEST_F(ButtonTest, PressOnTheLabelBubblesToTheButton) {
  // As large as the button and its child, so the tap hits the label, and the press has to travel
  // up to reach the button.
  Object& label = element(*play, "Label", {0, 0}, {200, 80});
  label.add<Text>().text = "Play";
  tapAt(fromCentre({0, 0}));
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, PointerEventsGoToTheFirstObjectUpTheChainThatHandlesThem) {
  Object& c = *play->parent();
  Object& panel = image(c, "Panel", {0, -200}, {300, 100});
  auto& panelProbe = panel.add<PointerProbe>();
  Object& icon = image(panel, "Icon", {0, 0}, {50, 50});  // no handler of its own

  tapAt(fromCentre({0, -200}));
  EXPECT_EQ(panelProbe.seen, (std::vector<std::string>{"down", "up"})) << "bubbled from the icon";

  auto& iconProbe = icon.add<PointerProbe>();
  // Cleared so that the earlier down and up are not mistaken for events from the next tap.
  panelProbe.seen.clear();
  tapAt(fromCentre({0, -200}));
  EXPECT_EQ(iconProbe.seen, (std::vector<std::string>{"down", "up"}));
  EXPECT_TRUE(panelProbe.seen.empty()) << "handled below, so it goes no further";
}

TEST_F(ButtonTest, ADisabledButtonStillTakesThePressSoNothingBehindReacts) {
  auto& probe = play->parent()->add<PointerProbe>();  // on the canvas behind both elements
  tapAt(fromCentre({0, 200}));
  EXPECT_EQ(probe.seen.size(), 2u) << "a plain image lets the press through to the canvas";
  probe.seen.clear();
  button->setInteractable(false);
  tapAt(fromCentre({0, 0}));
  EXPECT_TRUE(probe.seen.empty());
}

TEST_F(ButtonTest, TintFollowsTheState) {
  Image* img = play->get<Image>();
  img->color = {1, 0, 0, 1};
  button->pressedColor = {0.5f, 0.5f, 0.5f, 1};
  button->disabledColor = {1, 1, 1, 0.5f};
  EXPECT_EQ(img->drawColor(), (Color{1, 0, 0, 1}));
  down(fromCentre({0, 0}));
  // The tint multiplies the image's own colour: 1 times 0.5 is 0.5 and 0 stays 0. `color` is not
  // overwritten, so letting go gives the red back.
  EXPECT_EQ(img->drawColor(), (Color{0.5f, 0, 0, 1}));
  up(fromCentre({0, 0}));
  EXPECT_EQ(img->drawColor(), (Color{1, 0, 0, 1}));
  button->setInteractable(false);
  EXPECT_EQ(img->drawColor(), (Color{1, 0, 0, 0.5f}));
}

TEST_F(ButtonTest, HidingTheButtonWhileHeldDropsThePress) {
  down(fromCentre({0, 0}));
  play->setActive(false);
  // This release comes while the button is hidden. Showing it again must not bring the dropped
  // press back.
  up(fromCentre({0, 0}));
  play->setActive(true);
  EXPECT_FALSE(button->pressed());
  EXPECT_EQ(clicks, 0);
}

}  // namespace
