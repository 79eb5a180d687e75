// The window under Xvfb: a test scene drawn through the whole frontend, looked at in captures.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "FrameAnalysis.h"
#include "TestDisplay.h"
#include "TestScene.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/frontend/ConsoleOverlay.h"
#include "platform/frontend/Frontend.h"
#include "platform/frontend/GlWindow.h"

using namespace eng;
using namespace test;

namespace {

// Drives the real frontend through SDL events and direct scene changes, then checks engine state,
// frame counters and captured pixels. SetUp builds the scene and opens a silent window. A test
// then queues its events, runs frames so that they are handled, and reads the result. Pixel checks
// measure what share of a region matches a colour, so they do not depend on exact edges. The audio
// test at the end opens its own window with default options, because the fixture turns sound off.
class WindowTest : public ::testing::Test {
 protected:
  // The order matters: the display has to exist before the frontend opens a window on it. A fatal
  // assertion here makes GoogleTest skip the test body, so the bodies use frontend_ without
  // checking it for null.
  void SetUp() override {
    std::string why;
    ASSERT_TRUE(ensureDisplay(why)) << why;
    scene_ = buildTestScene();
    WindowOptions options;
    options.audio = false;
    std::string error;
    frontend_ = Frontend::open(engine_, options, error);
    ASSERT_TRUE(frontend_) << error;
  }

  // Steps at a fixed 1/60 s whatever the real time taken. The assertion leaves this helper but not
  // the calling test, and it demands that the loop goes on, so tests that expect the loop to end
  // call step() themselves.
  void frames(int n) {
    for (int i = 0; i < n; ++i) ASSERT_TRUE(frontend_->step(1.0 / 60));
  }

  // Members are destroyed in reverse order, so the frontend goes before the engine it was opened
  // on. Keep engine_ declared first.
  Engine engine_;
  TestScene scene_;
  std::unique_ptr<Frontend> frontend_;
};

// Ratios follow the hue through light and shade: (120, 50, 40) counts as red, (120, 70, 40) does
// not because 2 * 70 exceeds 120. The floor of 60 leaves out near-black pixels, where a ratio says
// little.
bool reddish(Rgb p) { return p.r > 60 && p.r > 2 * p.g && p.r > 2 * p.b; }
// Green has to lead by 30 percent: (60, 80, 50) passes since 80 > 78, while (70, 80, 50) fails
// against 91.
bool greenish(Rgb p) { return p.g > 40 && p.g > p.r * 1.3 && p.g > p.b * 1.3; }
// Blue may equal green but must exceed red, so white and neutral greys do not count as sky.
bool skyish(Rgb p) { return p.b > 150 && p.b > p.r && p.b >= p.g; }

TEST_F(WindowTest, FrameShowsTheSceneUnderTheInterface) {
  frames(3);
  const PixelImage img = frontend_->capture();
  ASSERT_EQ(img.width, 1280);
  ASSERT_EQ(img.height, 720);
  const Region ui = topShare(img, kPanelShare);
  const Region world = belowTop(img, kPanelShare);

  EXPECT_GT(distinctColours(img, world), 100u) << "lit shapes and the sky shade smoothly";
  EXPECT_GT(share(img, world, greenish), 0.15) << "the ground";
  EXPECT_GT(share(img, world, reddish), 0.002) << "the red box";
  EXPECT_GT(share(img, world, skyish), 0.05) << "the sky above the horizon";
  // Together with the 0.4 share below, this catches a panel drawn too large as well as one that is
  // missing.
  EXPECT_LT(share(img, world, near(kPanel)), 0.001) << "the panel stays in its strip";

  EXPECT_GT(share(img, ui, near(kPanel)), 0.4) << "the panel behind the controls";
  EXPECT_GT(share(img, ui, near(kDial)), 0.005) << "the radial fill";
  EXPECT_GT(distinctColours(img, ui), 8u) << "text, button, bars on the panel";
  EXPECT_LT(share(img, ui, greenish), share(img, world, greenish)) << "no ground shows through the panel";
}

// The filled area should follow the amount: 1.0 against 0.25 gives a ratio of 4. The tolerance of
// 0.4 leaves a tenth for pixels on the edges of the fill.
TEST_F(WindowTest, RadialFillGrowsWithItsAmount) {
  scene_.dial->setFillAmount(0.25f);
  frames(1);
  const double quarter = share(frontend_->capture(), {0, 0, 1280, 144}, near(kDial));
  scene_.dial->setFillAmount(1.0f);
  frames(1);
  const double full = share(frontend_->capture(), {0, 0, 1280, 144}, near(kDial));
  EXPECT_GT(quarter, 0);
  EXPECT_NEAR(full / quarter, 4.0, 0.4);
}

TEST_F(WindowTest, PanelOnlyFrameClearsToSolidColourAndDrawsNoMeshes) {
  scene_.camera->farClip = 2;
  // A mask of 0 has no layer bit set, so the counters must show that no mesh was even gathered,
  // not merely that none was drawn.
  scene_.camera->cullingMask = 0;
  scene_.camera->clearMode = Camera::ClearMode::Solid;
  scene_.camera->backgroundColor = {0.3f, 0.2f, 0.1f, 1};
  frames(1);
  EXPECT_EQ(frontend_->lastFrame().meshesGathered, 0u);
  EXPECT_EQ(frontend_->lastFrame().meshesDrawn, 0u);
  const PixelImage img = frontend_->capture();
  // The whole region must match, hence a share of exactly 1. On a scale of 255 the colour is 76.5,
  // 51 and 25.5, so two channels lie between steps and may round either way.
  EXPECT_DOUBLE_EQ(share(img, belowTop(img, kPanelShare), near({0.3f, 0.2f, 0.1f, 1}, 1)), 1.0);
  EXPECT_GT(share(img, topShare(img, kPanelShare), near(kPanel)), 0.4) << "the interface still draws";
}

TEST_F(WindowTest, CullingMaskAndFarClipChooseWhatIsDrawn) {
  frames(1);
  EXPECT_EQ(frontend_->lastFrame().meshesDrawn, 6u) << "ground and five shapes";

  // The mask holds one bit per layer. With the shapes on layer 8 and the mask at bit 0, the count
  // falls from 6 to 1, and the capture must hold no red pixel at all.
  for (auto& child : scene_.boxes->children()) child->layer = 8;
  scene_.camera->cullingMask = 1 << 0;
  frames(1);
  EXPECT_EQ(frontend_->lastFrame().meshesDrawn, 1u) << "only the ground is on layer 0";
  EXPECT_EQ(share(frontend_->capture(), {0, 150, 1280, 720}, reddish), 0.0);

  // Setting all bits lets layer 8 through again, so the shapes can now be missing only because of
  // their distance.
  scene_.camera->cullingMask = -1;
  scene_.camera->farClip = 8;  // the shapes stand about 17 units away
  frames(1);
  EXPECT_EQ(frontend_->lastFrame().meshesDrawn, 1u) << "the ground reaches under the camera";
}

TEST_F(WindowTest, MouseClickPressesTheButtonThroughTheEngineRaycast) {
  Object* button = Object::findPath("/Canvas/Panel/Button");
  ASSERT_NE(button, nullptr);
  int clicks = 0;
  button->get<Button>()->onClick.addListener([&] { ++clicks; });
  frames(1);
  const Vec2 centre = button->get<RectTransform>()->screenCenter();  // bottom-left origin
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = static_cast<int>(centre.x);
  // SDL counts y from the top and the engine from the bottom, so a centre at 650 is sent as 70.
  // The casts drop fractions, which is why the position checks below allow one pixel.
  e.button.y = 720 - static_cast<int>(centre.y);
  SDL_PushEvent(&e);
  frames(1);
  const Touch* mouse = engine_.input.touch(Input::kMouseTouchId);
  ASSERT_NE(mouse, nullptr);
  EXPECT_NEAR(mouse->position.x, centre.x, 1.0f);
  EXPECT_NEAR(mouse->position.y, centre.y, 1.0f);
  // Only the type changes, so the release lands on the point of the press. The press had a frame
  // of its own, and the pair must count as exactly one click.
  e.type = SDL_MOUSEBUTTONUP;
  SDL_PushEvent(&e);
  frames(2);
  EXPECT_EQ(clicks, 1);
}

TEST_F(WindowTest, AButtonThatCannotBePressedLooksGreyedOut) {
  Object* button = Object::findPath("/Canvas/Panel/Button");
  ASSERT_NE(button, nullptr);
  const Color white{0.95f, 0.95f, 0.95f, 1};
  frames(1);
  const Region strip{0, 0, 1280, 144};
  // Measured before the change so that the later limit is relative: if 6 percent of the strip is
  // near white now, less than 0.06 percent may be afterwards.
  const double before = share(frontend_->capture(), strip, near(white));
  button->get<Button>()->setInteractable(false);
  frames(1);
  const double after = share(frontend_->capture(), strip, near(white));
  EXPECT_GT(before, 0.05);
  // Only the anti-aliased edges of the label's letters may pass through that shade now.
  EXPECT_LT(after, before * 0.01) << "the disabled tint shows";
}

TEST_F(WindowTest, KeysArriveByName) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  // The key symbol stays zero here, so the name "Escape" has to come from the scancode alone.
  e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
  SDL_PushEvent(&e);
  frames(1);
  EXPECT_TRUE(engine_.input.keyDown("Escape"));
  EXPECT_TRUE(engine_.input.key("Escape"));
  e.type = SDL_KEYUP;
  SDL_PushEvent(&e);
  frames(1);
  EXPECT_FALSE(engine_.input.key("Escape"));
}

// Queues a key event with both scancode and symbol filled in. SDL copies the event into its queue,
// so the local may go out of scope, and nothing reacts until the next frame.
void pushKey(SDL_Scancode code, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.scancode = code;
  e.key.keysym.sym = SDL_GetKeyFromScancode(code);
  SDL_PushEvent(&e);
}

TEST_F(WindowTest, BackquoteOpensTheConsoleWhichRunsTypedLines) {
  pushKey(SDL_SCANCODE_GRAVE, true);
  pushKey(SDL_SCANCODE_GRAVE, false);
  frames(2);
  ASSERT_TRUE(frontend_->console().visible());

  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  // SDL's text buffer holds 32 bytes. This command takes 29 and its terminator, and a longer one
  // would be cut short without an error.
  std::snprintf(text.text.text, sizeof text.text.text, "%s", "set /Boxes/Red.position 0 9 0");
  SDL_PushEvent(&text);
  frames(1);
  pushKey(SDL_SCANCODE_RETURN, true);
  frames(1);
  pushKey(SDL_SCANCODE_RETURN, false);
  frames(1);
  // History shows that the line was submitted, and the position below shows that it was carried
  // out.
  EXPECT_EQ(frontend_->console().history(), std::vector<std::string>{"set /Boxes/Red.position 0 9 0"});
  EXPECT_EQ(Object::findPath("/Boxes/Red")->position(), (Vec3{0, 9, 0}));
  EXPECT_FALSE(engine_.input.key("Enter")) << "typing went to the console, not the game";

  const PixelImage img = frontend_->capture();
  EXPECT_GT(share(img, topShare(img, kPanelShare), near(kPanel)), 0.4) << "screenshots leave the console out";
}

TEST_F(WindowTest, WindowSizeIsTheEngineScreen) {
  frames(1);
  EXPECT_EQ(engine_.device.screenWidth, 1280);
  EXPECT_EQ(engine_.device.screenHeight, 720);
}

TEST_F(WindowTest, ResizedWindowDrawsAndLaysOutAtItsNewSize) {
  // The captured image sets the regions measured below, so the same shares apply at 800 by 600 as
  // at the opening size.
  SDL_SetWindowSize(frontend_->window().sdl(), 800, 600);
  frames(2);
  EXPECT_EQ(engine_.device.screenWidth, 800);
  EXPECT_EQ(engine_.device.screenHeight, 600);
  const PixelImage img = frontend_->capture();
  ASSERT_EQ(img.width, 800);
  EXPECT_GT(share(img, topShare(img, kPanelShare), near(kPanel)), 0.4) << "the panel follows the screen";
  EXPECT_GT(share(img, belowTop(img, kPanelShare), greenish), 0.15);
}

TEST_F(WindowTest, F11TogglesFullScreen) {
  // Starts from a small window so that full screen is clearly wider and the return to 640 can be
  // told apart from it.
  SDL_SetWindowSize(frontend_->window().sdl(), 640, 360);
  frames(2);
  pushKey(SDL_SCANCODE_F11, true);
  frames(2);
  EXPECT_TRUE(frontend_->window().fullscreen());
  EXPECT_GT(engine_.device.screenWidth, 640) << "the whole screen";
  EXPECT_FALSE(engine_.input.key("F11")) << "the window's own key";
  // The release comes first so that the second press is a new one and not a key still held.
  pushKey(SDL_SCANCODE_F11, false);
  pushKey(SDL_SCANCODE_F11, true);
  // The windowed size may take several frames to come back from the display server, so this waits
  // for it, but for no more than 50 frames.
  for (int i = 0; i < 50 && engine_.device.screenWidth != 640; ++i) frames(1);
  EXPECT_FALSE(frontend_->window().fullscreen());
  EXPECT_EQ(engine_.device.screenWidth, 640);
}

TEST_F(WindowTest, OpeningTheConsoleLetsGoOfHeldKeysAndTouches) {
  pushKey(SDL_SCANCODE_W, true);
  SDL_Event touch{};
  touch.type = SDL_FINGERDOWN;
  touch.tfinger.fingerId = 42;
  // SDL gives finger positions as shares of the window, from the top: 0.5 * 1280 is 640, and 0.9 *
  // 720 is 648, which is 72 from the bottom.
  touch.tfinger.x = 0.5f;
  touch.tfinger.y = 0.9f;
  SDL_PushEvent(&touch);
  frames(1);
  ASSERT_TRUE(engine_.input.key("W"));
  ASSERT_EQ(engine_.input.touchesOnScreen(), 1);
  const Touch& t = engine_.input.touches().front();
  EXPECT_NEAR(t.position.x, 640, 1);
  EXPECT_NEAR(t.position.y, 72, 1) << "touch positions count from the bottom";
  // No release is sent for W or the finger, so only the opening of the console can have let them
  // go.
  pushKey(SDL_SCANCODE_GRAVE, true);
  frames(2);
  EXPECT_FALSE(engine_.input.key("W")) << "the game would drive on forever";
  EXPECT_EQ(engine_.input.touchesOnScreen(), 0);
}

TEST_F(WindowTest, KeysTypedWhileTheConsoleIsClosedDoNotAppearInIt) {
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  std::snprintf(text.text.text, sizeof text.text.text, "%s", "wasd");
  SDL_PushEvent(&text);
  frames(1);
  // Return submits whatever the console holds. Had "wasd" reached its input line while it was
  // closed, it would now turn up in the history.
  pushKey(SDL_SCANCODE_GRAVE, true);
  frames(1);
  pushKey(SDL_SCANCODE_RETURN, true);
  frames(1);
  pushKey(SDL_SCANCODE_RETURN, false);
  frames(1);
  EXPECT_TRUE(frontend_->console().history().empty());
}

TEST_F(WindowTest, ClosingTheWindowEndsTheLoop) {
  SDL_Event e{};
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
  EXPECT_FALSE(frontend_->step(1.0 / 60));
}

// Events left queued by a window that is gone (as when one window closes and the next opens)
// must not pause or close this one; the same events for this window do.
TEST_F(WindowTest, WindowEventsOfAnotherWindowAreIgnored) {
  // An id other than ours stands for a window that is gone. Both foreign events are queued before
  // one step, which has to leave focus and loop as they were.
  const Uint32 ours = SDL_GetWindowID(frontend_->window().sdl());
  auto push = [](Uint32 window, Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = window;
    e.window.event = what;
    SDL_PushEvent(&e);
  };
  push(ours + 100, SDL_WINDOWEVENT_FOCUS_LOST);
  push(ours + 100, SDL_WINDOWEVENT_CLOSE);
  ASSERT_TRUE(frontend_->step(1.0 / 60));
  EXPECT_TRUE(engine_.app.focused);
  // Losing focus changes the flag but keeps the loop running. The close event further down is what
  // makes step() return false.
  push(ours, SDL_WINDOWEVENT_FOCUS_LOST);
  ASSERT_TRUE(frontend_->step(1.0 / 60));
  EXPECT_FALSE(engine_.app.focused);
  push(ours, SDL_WINDOWEVENT_CLOSE);
  EXPECT_FALSE(frontend_->step(1.0 / 60));
}

TEST_F(WindowTest, QuitRequestEndsTheLoop) {
  // No SDL event is pushed: a request made by the game itself has to end the loop as well.
  engine_.app.quit();
  EXPECT_FALSE(frontend_->step(1.0 / 60));
}

}  // namespace

namespace {

// Counts lines that begin with the message. A reverse search from position 0 can match only at the
// start, and the text stops at the bracket so that any reason after it is accepted.
size_t audioOffLines(const CaptureSink& log) {
  size_t n = 0;
  for (const LogLine& line : log.lines()) n += line.text.rfind("Audio off: no sound device (", 0) == 0 ? 1 : 0;
  return n;
}

// The device opens on its own thread: the window runs (silent) while it does, and a device
// that fails leaves one line and a silent game, never a second attempt.
TEST(WindowAudioTest, WithoutASoundDeviceTheWindowRunsSilent) {
  std::string why;
  ASSERT_TRUE(ensureDisplay(why)) << why;
  // SDL reads this variable when it starts audio, so it has to be set before the window opens. A
  // driver name SDL does not know makes the opening fail on any machine.
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  auto log = std::make_shared<CaptureSink>();
  // Attached before the opening begins, so a failure reported early is caught too.
  Log::addSink(log);
  Engine engine;
  buildTestScene();
  std::string error;
  auto frontend = Frontend::open(engine, {}, error);
  ASSERT_TRUE(frontend) << error;
  EXPECT_FALSE(frontend->hasAudio());
  // Frames go on while the opening fails; bounded so that a stuck opening fails the test.
  for (int frame = 0; frame < 20000 && audioOffLines(*log) == 0; ++frame) {
    EXPECT_TRUE(frontend->step(1.0 / 60));
    EXPECT_FALSE(frontend->hasAudio());
  }
  // Cleared only after the loop, since the opening thread may still need it until then. From here
  // a second attempt could find a real device, so the checks below look at hasAudio() as well as
  // the number of lines.
  unsetenv("SDL_AUDIODRIVER");
  EXPECT_EQ(audioOffLines(*log), 1u);
  for (int frame = 0; frame < 10; ++frame) EXPECT_TRUE(frontend->step(1.0 / 60));
  EXPECT_FALSE(frontend->hasAudio());
  EXPECT_EQ(audioOffLines(*log), 1u) << "one line, and no second attempt";
  Log::removeSink(log);
}

}  // namespace
