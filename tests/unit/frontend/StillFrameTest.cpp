// A panel screen's unchanged frames are copies of the kept picture, or left in the window's back
// buffer once it is found to keep them: they look exactly as drawn, and whatever changes the
// interface, the clears or the window shows on the very next frame.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <functional>

#include "FrameAnalysis.h"
#include "TestDisplay.h"
#include "TestScene.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/frontend/Frontend.h"
#include "platform/frontend/ConsoleOverlay.h"
#include "platform/frontend/Gl.h"
#include "platform/frontend/GlWindow.h"
#include "platform/frontend/PixelCapture.h"
#include "platform/frontend/UiPainter.h"

using namespace eng;
using namespace test;

namespace {

constexpr Color kBackground{0.2f, 0.3f, 0.45f, 1};
constexpr Color kCard{0.12f, 0.14f, 0.22f, 1};
constexpr Color kButton{0.95f, 0.6f, 0.15f, 1};

class StillFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    ASSERT_TRUE(ensureDisplay(why)) << why;
    Object& cam = Object::create("Main Camera");
    camera_ = &cam.add<Camera>();
    camera_->cullingMask = 0;
    camera_->clearMode = Camera::ClearMode::Solid;
    camera_->backgroundColor = kBackground;
    WindowOptions options;
    options.audio = false;
    std::string error;
    frontend_ = Frontend::open(engine_, options, error);
    ASSERT_TRUE(frontend_) << error;
    readBack_.frontend = frontend_.get();
    engine_.addSystem(&readBack_);
    ASSERT_TRUE(frontend_->step(1.0 / 60));  // lays out for the window's size
    Object& canvas = Object::create("Canvas");
    canvas.add<Canvas>();
    Object& card = element("Card", canvas, {0.25f, 0.2f}, {0.75f, 0.8f}).object();
    card_ = &card.add<Image>();
    card_->color = kCard;
    card_->sprite = "rounded";
    title_ = &element("Title", card, {0, 0.7f}, {1, 1}).object().add<Text>();
    title_->text = "Level complete";
    title_->setFontSize(40);
    Object& button = element("Button", card, {0.3f, 0.1f}, {0.7f, 0.3f}).object();
    button_ = &button.add<Image>();
    button_->color = kButton;
    button.add<Button>();
  }
  void TearDown() override {
    UiPainter::setHoverPoint(std::nullopt);
    engine_.removeSystem(&readBack_);
  }

  // One frame as the window shows it, read back before the swap.
  PixelImage shown() {
    frontend_->render();
    PixelImage img = readPixels(frontend_->window().drawableWidth(), frontend_->window().drawableHeight());
    frontend_->window().swap();
    return img;
  }
  // The same through the window's whole frame (its events and settings first), read back
  // after everything is drawn, just before the swap.
  PixelImage stepped() {
    EXPECT_TRUE(frontend_->step(1.0 / 60));
    return readBack_.img;
  }
  FrameOrigin origin() const { return frontend_->lastFrameOrigin(); }
  // Frames through the whole window until the picture is only swapped again; the last one.
  PixelImage standingStill() {
    stepped();
    stepped();
    PixelImage img = stepped();
    EXPECT_EQ(origin(), FrameOrigin::Left);
    return img;
  }

  // Renders after the frontend (systems render in the order they joined).
  struct ReadBack : EngineSystem {
    Frontend* frontend = nullptr;
    PixelImage img;
    void render() override {
      glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
      img = readPixels(frontend->window().drawableWidth(), frontend->window().drawableHeight());
    }
  };

  Engine engine_;
  ReadBack readBack_;
  Camera* camera_ = nullptr;
  Image* card_ = nullptr;
  Text* title_ = nullptr;
  Image* button_ = nullptr;
  std::unique_ptr<Frontend> frontend_;
};

const Region kWhole{0, 0, 1280, 720};
const Region kAroundCard{0, 0, 1280, 100};
const Region kTitle{320, 144, 960, 260};

TEST_F(StillFrameTest, UnchangedFramesLookExactlyAsDrawn) {
  const PixelImage drawn = shown();
  EXPECT_EQ(origin(), FrameOrigin::Drawn);
  const PixelImage kept = shown();  // drawn into the kept picture, then shown from it
  EXPECT_EQ(origin(), FrameOrigin::Drawn);
  // Mesa's software path keeps the back buffer through a swap: the check finds the picture
  // there, and from then on it is only swapped again.
  const PixelImage left = shown();
  EXPECT_EQ(origin(), FrameOrigin::Left);
  const PixelImage copied = shown();
  EXPECT_EQ(origin(), FrameOrigin::Left);
  EXPECT_EQ(kept.rgba, drawn.rgba);
  EXPECT_EQ(left.rgba, drawn.rgba);
  EXPECT_EQ(copied.rgba, drawn.rgba);
  EXPECT_GT(share(copied, kAroundCard, near(kBackground)), 0.99);
  EXPECT_GT(share(copied, kWhole, near(kCard)), 0.2);
  EXPECT_GT(share(copied, kWhole, near(kButton)), 0.02);
  EXPECT_GT(distinctColours(copied, kTitle), 8u) << "the title's letters";
}

struct Change {
  const char* what;
  std::function<void(StillFrameTest&)> apply;
  Region where;  // where the picture must differ
};

class StillFrameChanges : public StillFrameTest, public ::testing::WithParamInterface<Change> {
 public:
  Camera& camera() { return *camera_; }
  Image& card() { return *card_; }
  Text& title() { return *title_; }
  Image& button() { return *button_; }
};

TEST_P(StillFrameChanges, ShowOnTheVeryNextFrame) {
  shown();
  shown();
  const PixelImage before = shown();
  ASSERT_EQ(origin(), FrameOrigin::Left);
  GetParam().apply(*this);
  const PixelImage after = shown();
  EXPECT_EQ(origin(), FrameOrigin::Drawn) << GetParam().what;
  const Region r = GetParam().where;
  size_t differing = 0;
  for (int y = r.y0; y < r.y1; ++y)
    for (int x = r.x0; x < r.x1; ++x) differing += before.pixel(x, y) != after.pixel(x, y);
  EXPECT_GT(differing, 100u) << GetParam().what;
  // Still again from here on, and shown as drawn.
  shown();
  const PixelImage copied = shown();
  EXPECT_EQ(origin(), FrameOrigin::Left) << GetParam().what;
  EXPECT_EQ(copied.rgba, after.rgba) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Changes, StillFrameChanges,
    ::testing::Values(
        Change{"a colour", [](StillFrameTest& t) { static_cast<StillFrameChanges&>(t).card().color = {0.4f, 0.1f, 0.1f, 1}; },
               {400, 300, 880, 400}},
        Change{"a label", [](StillFrameTest& t) { static_cast<StillFrameChanges&>(t).title().text = "Level failed"; }, kTitle},
        Change{"an element hidden",
               [](StillFrameTest& t) { static_cast<StillFrameChanges&>(t).button().object().setActive(false); },
               {520, 455, 760, 525}},
        Change{"the pointer over a button", [](StillFrameTest&) { UiPainter::setHoverPoint(Vec2{640, 490}); },
               {520, 455, 760, 525}},
        Change{"the camera's background",
               [](StillFrameTest& t) { static_cast<StillFrameChanges&>(t).camera().backgroundColor = {0.5f, 0.1f, 0.3f, 1}; },
               kAroundCard}),
    [](const ::testing::TestParamInfo<Change>& info) {
      std::string name;
      for (const char* c = info.param.what; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
      return name;
    });

// A camera that draws the scene, or one cleared with the sky, changes its picture with the
// world: every frame is drawn.
TEST_F(StillFrameTest, FramesThatDrawTheSceneAreNeverCopies) {
  for (auto mode : {Camera::ClearMode::Sky, Camera::ClearMode::Solid}) {
    camera_->clearMode = mode;
    camera_->cullingMask = mode == Camera::ClearMode::Sky ? 0 : -1;
    for (int i = 0; i < 4; ++i) shown();
    EXPECT_EQ(origin(), FrameOrigin::Drawn);
  }
}

// A back buffer that has lost the picture (a driver that does not keep it through a swap) is
// not trusted: its frames are copied from the kept picture until it is found to hold it.
TEST_F(StillFrameTest, ABackBufferThatLostThePictureIsNotTrusted) {
  const PixelImage drawn = shown();
  shown();
  for (int i = 0; i < 2; ++i) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    const PixelImage img = shown();
    EXPECT_EQ(origin(), FrameOrigin::Copied) << i;
    EXPECT_EQ(img.rgba, drawn.rgba) << i;
  }
  const PixelImage kept = shown();
  EXPECT_EQ(origin(), FrameOrigin::Left);
  EXPECT_EQ(kept.rgba, drawn.rgba);
}

void pushWindowEvent(SDL_Window* window, Uint8 event) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = event;
  e.window.windowID = SDL_GetWindowID(window);
  SDL_PushEvent(&e);
}

// What the window does to its back buffer is not taken on trust: after an exposure, a full
// screen switch or a new size the next frame is copied or drawn afresh, never left.
TEST_F(StillFrameTest, WhateverTheWindowDoesTheNextFrameIsDrawnAgain) {
  const PixelImage before = standingStill();

  pushWindowEvent(frontend_->window().sdl(), SDL_WINDOWEVENT_EXPOSED);
  PixelImage img = stepped();
  EXPECT_EQ(origin(), FrameOrigin::Copied) << "exposed";
  EXPECT_EQ(img.rgba, before.rgba);
  img = stepped();
  EXPECT_EQ(origin(), FrameOrigin::Left);

  // Without a window manager the whole screen is the window's own size: only the switch tells.
  engine_.app.fullScreen = true;
  img = stepped();
  ASSERT_TRUE(frontend_->window().fullscreen());
  EXPECT_NE(origin(), FrameOrigin::Left) << "full screen";
  EXPECT_EQ(img.width, frontend_->window().drawableWidth());
  engine_.app.fullScreen = false;
  stepped();
  ASSERT_FALSE(frontend_->window().fullscreen());

  SDL_SetWindowSize(frontend_->window().sdl(), 800, 600);
  for (int i = 0; i < 50 && frontend_->window().drawableWidth() != 800; ++i) {
    SDL_PumpEvents();
    SDL_Delay(10);
  }
  ASSERT_EQ(frontend_->window().drawableWidth(), 800);
  img = stepped();
  EXPECT_EQ(origin(), FrameOrigin::Drawn) << "resized";
  ASSERT_EQ(img.width, 800);
  EXPECT_GT(share(img, {0, 0, 800, 60}, near(kBackground)), 0.99) << "the new size's whole picture";
  EXPECT_GT(share(img, {0, 0, 800, 600}, near(kCard)), 0.2);
  const PixelImage next = stepped();  // the layout may still settle by a pixel
  const PixelImage still = stepped();
  EXPECT_EQ(origin(), FrameOrigin::Left);
  EXPECT_EQ(still.rgba, next.rgba);
}

// The console drawn over the picture is in the back buffer too: the frame after it closes is
// the picture alone again.
TEST_F(StillFrameTest, TheConsoleClosedLeavesNothingBehind) {
  const PixelImage before = standingStill();
  frontend_->console().toggle();
  const PixelImage withConsole = stepped();
  ASSERT_NE(withConsole.rgba, before.rgba) << "the console shows";
  stepped();
  frontend_->console().toggle();
  const PixelImage after = stepped();
  EXPECT_NE(origin(), FrameOrigin::Left);
  EXPECT_EQ(after.rgba, before.rgba);
}

// A screenshot draws offscreen and leaves what the window shows as it was.
TEST_F(StillFrameTest, AScreenshotBetweenFramesChangesNothingShown) {
  shown();
  shown();
  const PixelImage before = shown();
  ASSERT_EQ(origin(), FrameOrigin::Left);
  const PixelImage captured = frontend_->capture();
  EXPECT_EQ(captured.rgba, before.rgba);
  const PixelImage after = shown();
  EXPECT_EQ(after.rgba, before.rgba);
  title_->text = "Level failed";
  const PixelImage changed = frontend_->capture();
  EXPECT_NE(changed.rgba, before.rgba);
  EXPECT_EQ(shown().rgba, changed.rgba) << "the window shows the change too";
  EXPECT_EQ(origin(), FrameOrigin::Drawn);
}

}  // namespace
