// Keyboard focus on a panel: one arrow press moves the focus one button in its direction,
// Enter clicks the focused button, Escape clicks the panel's cancel button when it has one.
#include <map>
#include <string>

#include "UiFixture.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/UiFocus.h"

using namespace eng;

namespace {

class FocusTest : public UiFixture {
 protected:
  // A column of three buttons over a row of two, like a menu's main choices.
  FocusTest() {
    Object& c = canvas();
    panel = &element(c, "Panel", {0, 0}, {1280, 720});
    group = &panel->add<FocusGroup>();
    const std::pair<const char*, Vec2> at[] = {{"Top", {0, 200}},     {"Middle", {0, 60}}, {"Bottom", {0, -80}},
                                               {"Left", {-300, -250}}, {"Right", {300, -250}}};
    for (const auto& [name, centre] : at) {
      Button& b = image(*panel, name, centre, {200, 80}).add<Button>();
      b.onClick.addListener([this, n = std::string(name)] { ++clicks[n]; });
      buttons[name] = &b;
    }
  }
  void press(const char* key) {
    engine.input.sendKeyDown(key);
    engine.frame(1.0 / 60);
    engine.input.sendKeyUp(key);
    engine.frame(1.0 / 60);
  }

  Object* panel = nullptr;
  FocusGroup* group = nullptr;
  std::map<std::string, Button*> buttons;
  std::map<std::string, int> clicks;
};

TEST_F(FocusTest, EachArrowPressMovesOneButtonAndEnterClicksIt) {
  press("Enter");
  EXPECT_EQ(clicks["Top"], 1) << "the panel's first button has the focus";
  std::map<std::string, int> expected{{"Top", 1}};
  const struct {
    const char* key;
    const char* lands;
  } steps[] = {{"Down", "Middle"}, {"Down", "Bottom"}, {"Down", "Left"}, {"Right", "Right"}, {"Up", "Bottom"}};
  for (const auto& s : steps) {
    press(s.key);
    press("Enter");
    ++expected[s.lands];
    EXPECT_EQ(clicks, expected) << s.key << " should land on " << s.lands;
  }
}

TEST_F(FocusTest, EscapeClicksTheCancelButtonOnlyWhenThePanelNamesOne) {
  press("Escape");
  for (const auto& [name, n] : clicks) EXPECT_EQ(n, 0) << name;
  group->cancel = buttons["Left"];
  press("Escape");
  EXPECT_EQ(clicks["Left"], 1);
  buttons["Left"]->setInteractable(false);
  press("Escape");
  EXPECT_EQ(clicks["Left"], 1) << "a cancel button that cannot be pressed is not pressed by the key";
}

}  // namespace

namespace {

TEST_F(FocusTest, AButtonCoveredByWhatTakesThePointerIsPassedOver) {
  image(*panel, "Cover", {0, 60}, {260, 100});  // drawn over Middle, and takes its taps
  press("Down");
  press("Enter");
  EXPECT_EQ(clicks["Bottom"], 1);
  EXPECT_EQ(clicks["Middle"], 0);
}

}  // namespace

namespace {

TEST_F(FocusTest, TheLeftStickMovesOnceEachTimeItIsPushedOut) {
  auto stick = [&](float x, float y) {
    GamepadState pad;
    pad.connected = true;
    pad.axes[static_cast<int>(GamepadAxis::LeftX)] = x;
    pad.axes[static_cast<int>(GamepadAxis::LeftY)] = y;
    engine.input.sendGamepad(pad);
    engine.frame(1.0 / 60);
  };
  stick(0, -0.9f);  // down: Top to Middle
  stick(0, -1);     // still down: no further
  stick(0, -0.3f);  // back inside: nothing
  stick(0, -0.8f);  // down again: Bottom
  stick(0, 0);
  press("Enter");
  EXPECT_EQ(clicks["Bottom"], 1);
  EXPECT_EQ(clicks["Middle"], 0);
}

}  // namespace
