// While a full-screen ad covers the window, the keyboard and the gamepad are the ad's, as the
// pointer is: nothing pressed under it reaches the game, and Escape works the ad's close control.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "TestDisplay.h"
#include "TestScene.h"
#include "platform/engine/Engine.h"
#include "platform/frontend/Frontend.h"
#include "platform/sdk/SdkServices.h"

using namespace eng;
using namespace test;

namespace {

// Drives a frontend window over the test scene with SDL key events and a virtual controller, then
// reads the engine's input to see what got past a full-screen ad. Each test opens an ad through
// the shared sdk screen, queues events or sets pad state, and steps frames, since the input is
// only looked at after a step. Closes are counted through the ad's callback. The order of press,
// ad opening, close and release is what the tests vary, as a press and its release can fall on
// different sides of the ad.
class AdCoverInput : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    ASSERT_TRUE(ensureDisplay(why)) << why;
    buildTestScene();
    WindowOptions options;
    options.audio = false;
    std::string error;
    frontend_ = Frontend::open(engine_, options, error);
    ASSERT_TRUE(frontend_) << error;
    frames(1);
  }

  // A failed ASSERT returns from this helper only, so the calling test records the failure and
  // runs on.
  void frames(int n) {
    for (int i = 0; i < n; ++i) ASSERT_TRUE(frontend_->step(1.0 / 60));
  }

  void openAd(sdk::AdFormat format, double seconds) {
    sdk::services().screen.openFullScreen(sdk::AdNetwork::Direct, format, "unit", seconds, [this](bool) { ++closes_; }, [] {});
  }
  bool adShowing() { return sdk::services().screen.fullScreenShowing(); }

  // Only queues the event; a following frames() call lets the frontend take it.
  static void pushKey(SDL_Scancode code, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = code;
    e.key.keysym.sym = SDL_GetKeyFromScancode(code);
    SDL_PushEvent(&e);
  }

  Engine engine_;
  // Declared after engine_, on which it is opened, so it is destroyed first.
  std::unique_ptr<Frontend> frontend_;
  int closes_ = 0;
};

TEST_F(AdCoverInput, KeysPressedUnderTheAdNeverReachTheGame) {
  openAd(sdk::AdFormat::Rewarded, 30);  // not closable for a while: Escape cannot take it away
  const struct {
    SDL_Scancode code;
    const char* name;
  } keys[] = {{SDL_SCANCODE_RETURN, "Enter"}, {SDL_SCANCODE_UP, "Up"},     {SDL_SCANCODE_LEFT, "Left"},  {SDL_SCANCODE_R, "R"},
              {SDL_SCANCODE_ESCAPE, "Escape"}, {SDL_SCANCODE_W, "W"},     {SDL_SCANCODE_SPACE, "Space"}};
  for (const auto& k : keys) {
    pushKey(k.code, true);
    frames(1);
    EXPECT_FALSE(engine_.input.keyDown(k.name)) << k.name;
    EXPECT_FALSE(engine_.input.key(k.name)) << k.name;
    // Let go before the next key, so that each round starts with nothing held.
    pushKey(k.code, false);
    frames(1);
  }
  EXPECT_TRUE(adShowing()) << "a rewarded video closes only once watched";
  EXPECT_EQ(closes_, 0);
}

TEST_F(AdCoverInput, AKeyHeldWhenTheAdOpensIsLetGoAndItsReleaseStaysUnderTheAd) {
  pushKey(SDL_SCANCODE_W, true);
  frames(1);
  // The game must hold the key first, or the check under the ad would pass without proving
  // anything.
  ASSERT_TRUE(engine_.input.key("W"));
  openAd(sdk::AdFormat::Interstitial, 30);
  frames(2);  // no event arrives: the ad still takes the held key
  EXPECT_FALSE(engine_.input.key("W")) << "the bus would drive on under the ad";
  // Released while the ad still shows, so W is physically up when the ad goes and the later press
  // is a new one.
  pushKey(SDL_SCANCODE_W, false);
  frames(1);
  ASSERT_TRUE(sdk::services().screen.closeFullScreen(engine_.time().real, true));
  frames(1);
  EXPECT_FALSE(engine_.input.key("W"));
  pushKey(SDL_SCANCODE_W, true);
  frames(1);
  EXPECT_TRUE(engine_.input.keyDown("W")) << "the game has the keys back";
}

TEST_F(AdCoverInput, EscapeClosesAnAdThatMayCloseAndTheGameDoesNotSeeIt) {
  openAd(sdk::AdFormat::Interstitial, 30);
  frames(1);
  pushKey(SDL_SCANCODE_ESCAPE, true);
  frames(1);
  EXPECT_FALSE(adShowing()) << "Escape is the ad's close control";
  EXPECT_EQ(closes_, 1);
  EXPECT_FALSE(engine_.input.key("Escape"));
  // The ad has already gone when this release arrives. Passed on, it would give the game a key-up
  // for a press it never saw.
  pushKey(SDL_SCANCODE_ESCAPE, false);
  frames(1);
  EXPECT_FALSE(engine_.input.keyUp("Escape")) << "its release belongs to the ad too";
}

// A virtual controller stands for a real one.
TEST_F(AdCoverInput, GamepadButtonsUnderTheAdNeverReachTheGame) {
  const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                              SDL_CONTROLLER_BUTTON_MAX, 0);
  ASSERT_GE(index, 0) << SDL_GetError();
  SDL_Joystick* pad = SDL_JoystickOpen(index);
  ASSERT_NE(pad, nullptr) << SDL_GetError();
  frames(2);
  ASSERT_TRUE(engine_.input.gamepad().connected);

  openAd(sdk::AdFormat::Rewarded, 30);
  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_START, 1);
  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 1);
  // 32767 is the top of SDL's axis range, so an uncovered trigger would read close to 1, not 0.
  SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  frames(2);
  EXPECT_TRUE(engine_.input.gamepad().connected) << "covered is not unplugged";
  EXPECT_FALSE(engine_.input.gamepad().button(GamepadButton::Start));
  EXPECT_FALSE(engine_.input.gamepad().button(GamepadButton::A));
  EXPECT_EQ(engine_.input.gamepad().axis(GamepadAxis::RightTrigger), 0.0f);

  // Held on through the close, a button pressed under the ad stays the ad's until let go.
  ASSERT_TRUE(sdk::services().screen.closeFullScreen(engine_.time().real, true));
  frames(2);
  EXPECT_FALSE(engine_.input.gamepad().button(GamepadButton::Start));
  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_START, 0);
  // The release needs a frame of its own: set back to 1 before a step, the button would seem never
  // to have been let go.
  frames(1);
  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_START, 1);
  frames(1);
  EXPECT_TRUE(engine_.input.gamepadButtonDown(GamepadButton::Start)) << "a fresh press is the game's";
  // The trigger has been held since before the close, yet it reads at once: unlike buttons, axes
  // need no release first.
  EXPECT_GT(engine_.input.gamepad().axis(GamepadAxis::RightTrigger), 0.9f) << "the sticks and triggers are read as they are";

  SDL_JoystickClose(pad);
  SDL_JoystickDetachVirtual(index);
  frames(1);
}

}  // namespace
