// The input model across frames: key edges, touch phases, events that must wait a frame, the
// gamepad, and bad names.
#include <vector>

#include "UiFixture.h"

using namespace eng;

namespace {

// Sends events to the input model, runs a frame and reads back what that frame shows. Events sent
// between frames are queued and take effect in the next one. A release that would hide a press
// from the same frame is held over to the frame after, along with what was queued behind it. The
// tests therefore count frames exactly: one frame() too many or too few reads a different edge or
// phase.
class InputTest : public UiFixture {
 protected:
  Input& input = engine.input;
  void frame() { engine.frame(1.0 / 60); }
};

struct KeyStep {
  std::vector<std::pair<const char*, bool>> events;  // sent before the frame: name, down
  bool down, held, up;                               // what "F" reads in that frame
};

TEST_F(InputTest, KeyEdgesLastOneFrameAndHoldingLastsUntilRelease) {
  // The rows run on one Input, so each starts from the state the row before left. Row 6 sends a
  // press and a release together: its frame reads down and held, and row 7, which sends nothing,
  // reads the release. A key counts as held in the frame it goes down, but no longer in the frame
  // it comes up.
  const std::vector<KeyStep> steps = {
      {{}, false, false, false},
      {{{"F", true}}, true, true, false},
      {{}, false, true, false},
      {{{"f", true}}, false, true, false},  // a repeat of a held key changes nothing
      {{{"F", false}}, false, false, true},
      {{}, false, false, false},
      {{{"F", true}, {"F", false}}, true, true, false},  // both in one frame: the release waits
      {{}, false, false, true},
      {{}, false, false, false},
  };
  for (size_t i = 0; i < steps.size(); ++i) {
    for (auto& [name, down] : steps[i].events) down ? input.sendKeyDown(name) : input.sendKeyUp(name);
    frame();
    EXPECT_EQ(input.keyDown("F"), steps[i].down) << "frame " << i;
    EXPECT_EQ(input.key("F"), steps[i].held) << "frame " << i;
    EXPECT_EQ(input.keyUp("F"), steps[i].up) << "frame " << i;
  }
}

TEST_F(InputTest, KeyNamesAreMatchedIgnoringCaseAndUnknownOnesAreReported) {
  EXPECT_EQ(Input::keyName("escape"), "Escape");
  EXPECT_EQ(Input::keyName("up"), "Up");
  EXPECT_EQ(Input::keyName("f12"), "F12");
  EXPECT_EQ(Input::keyName("Hyper"), std::nullopt);
  // A bad name does not stop the frame; it leaves a line in the log.
  input.sendKeyDown("Hyper");
  frame();
  EXPECT_TRUE(log->contains("Input: no key is called 'Hyper'"));
}

TEST_F(InputTest, TouchPhasesRunBeganMovedStationaryEndedThenTheTouchIsGone) {
  input.sendTouchBegin(4, {100, 100});
  frame();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.touches()[0].phase, TouchPhase::Began);

  input.sendTouchMove(4, {130, 90});
  // Moves within a frame add up: from (100,100) to (150,80) the delta is (50,-20), not the
  // (20,-10) of the last step.
  input.sendTouchMove(4, {150, 80});
  frame();
  EXPECT_EQ(input.touch(4)->phase, TouchPhase::Moved);
  EXPECT_EQ(input.touch(4)->deltaPosition, (Vec2{50, -20}));

  frame();
  EXPECT_EQ(input.touch(4)->phase, TouchPhase::Stationary);
  EXPECT_EQ(input.touch(4)->deltaPosition, (Vec2{0, 0}));

  // No position is given here, so the touch ends where it last was, at (150,80).
  input.sendTouchEnd(4);
  frame();
  EXPECT_EQ(input.touch(4)->phase, TouchPhase::Ended);
  EXPECT_EQ(input.touch(4)->position, (Vec2{150, 80}));
  // For this one frame the ended touch can still be looked up, but it no longer counts as on the
  // screen.
  EXPECT_EQ(input.touchesOnScreen(), 0);
  frame();
  EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(InputTest, AQuickTapIsSeenBeganThenEnded) {
  input.sendTouchBegin(1, {10, 10});
  input.sendTouchEnd(1, {10, 10});
  input.sendTouchBegin(2, {20, 20});  // queued behind the end, so it waits too
  frame();
  EXPECT_EQ(input.touch(1)->phase, TouchPhase::Began);
  EXPECT_EQ(input.touch(2), nullptr);
  frame();
  EXPECT_EQ(input.touch(1)->phase, TouchPhase::Ended);
  EXPECT_EQ(input.touch(2)->phase, TouchPhase::Began);
  // Touch 1 is still listed in the frame it ends, next to the new touch 2.
  EXPECT_EQ(input.touchCount(), 2);
}

TEST_F(InputTest, EventsForTouchesThatAreNotDownAreReported) {
  input.sendTouchMove(9, {1, 1});
  input.sendTouchEnd(8);
  // Sent behind two bad events in the same frame, this one still takes effect: the second begin
  // below finds touch 7 down, is reported, and leaves its position at (1,1).
  input.sendTouchBegin(7, {1, 1});
  frame();
  input.sendTouchBegin(7, {2, 2});
  frame();
  EXPECT_TRUE(log->contains("Input: touch 9 moved but is not down"));
  EXPECT_TRUE(log->contains("Input: touch 8 ended but is not down"));
  EXPECT_TRUE(log->contains("Input: touch 7 began while it was already down"));
  EXPECT_EQ(input.touch(7)->position, (Vec2{1, 1}));
}

TEST_F(InputTest, TheMouseIsATouchOnlyWhileItsButtonIsDown) {
  input.sendMouseMove({300, 200});
  frame();
  EXPECT_EQ(input.touchCount(), 0);
  EXPECT_EQ(input.mousePosition(), (Vec2{300, 200}));
  input.sendMouseDown({310, 200});
  frame();
  ASSERT_NE(input.touch(Input::kMouseTouchId), nullptr);
  input.sendMouseMove({320, 210});
  frame();
  EXPECT_EQ(input.touch(Input::kMouseTouchId)->phase, TouchPhase::Moved);
  // A move for a finger that is not down is logged, but the mouse may move freely.
  EXPECT_TRUE(log->lines().empty()) << "moving without the button is no error";
}

TEST_F(InputTest, GamepadButtonEdgesAndAxes) {
  GamepadState pad;
  pad.connected = true;
  pad.axes[static_cast<int>(GamepadAxis::LeftX)] = -0.5f;
  // The buttons are a bit mask, with each button's bit at its enum value.
  pad.buttons = 1u << static_cast<int>(GamepadButton::A);
  input.sendGamepad(pad);
  GamepadState released = pad;
  released.buttons = 0;
  input.sendGamepad(released);  // pressed and released in one frame: the release waits
  frame();
  EXPECT_TRUE(input.gamepadButtonDown(GamepadButton::A));
  EXPECT_FLOAT_EQ(input.gamepad().axis(GamepadAxis::LeftX), -0.5f);
  // Nothing new is sent: this frame takes up the released state that had to wait.
  frame();
  EXPECT_FALSE(input.gamepad().button(GamepadButton::A));
  EXPECT_TRUE(input.gamepadButtonUp(GamepadButton::A));
  frame();
  EXPECT_FALSE(input.gamepadButtonUp(GamepadButton::A));
}

}  // namespace
