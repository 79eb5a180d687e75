// A panel screen's unchanged frames are copies of the kept picture: they look exactly as drawn,
// and whatever changes the interface or the clears shows on the very next frame.
#include <gtest/gtest.h>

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
  void TearDown() override { UiPainter::setHoverPoint(std::nullopt); }

  // One frame as the window shows it, read back before the swap.
  PixelImage shown() {
    frontend_->render();
    PixelImage img = readPixels(1280, 720);
    frontend_->window().swap();
    return img;
  }

  Engine engine_;
  Camera* camera_ = nullptr;
  Image* card_ = nullptr;
  Text* title_ = nullptr;
  Image* button_ = nullptr;
  std::unique_ptr<Frontend> frontend_;
};

const Region kWhole{0, 0, 1280, 720};
const Region kAroundCard{0, 0, 1280, 100};
const Region kTitle{320, 144, 960, 260};

TEST_F(StillFrameTest, UnchangedFramesAreCopiesOfTheFrameAsDrawn) {
  const PixelImage drawn = shown();
  EXPECT_FALSE(frontend_->lastFrameCopied());
  const PixelImage kept = shown();  // drawn into the kept picture, then shown from it
  EXPECT_FALSE(frontend_->lastFrameCopied());
  const PixelImage copied = shown();
  EXPECT_TRUE(frontend_->lastFrameCopied());
  EXPECT_EQ(kept.rgba, drawn.rgba);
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
  ASSERT_TRUE(frontend_->lastFrameCopied());
  GetParam().apply(*this);
  const PixelImage after = shown();
  EXPECT_FALSE(frontend_->lastFrameCopied()) << GetParam().what;
  const Region r = GetParam().where;
  size_t differing = 0;
  for (int y = r.y0; y < r.y1; ++y)
    for (int x = r.x0; x < r.x1; ++x) differing += before.pixel(x, y) != after.pixel(x, y);
  EXPECT_GT(differing, 100u) << GetParam().what;
  // Still again from here on, and copied as drawn.
  shown();
  const PixelImage copied = shown();
  EXPECT_TRUE(frontend_->lastFrameCopied()) << GetParam().what;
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
    EXPECT_FALSE(frontend_->lastFrameCopied());
  }
}

}  // namespace
