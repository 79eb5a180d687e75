// The interface tweens reach the element and end with it.
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/tween/UiTweens.h"

using namespace eng;

TEST(UiTweenTest, FillAndAnchoredPositionReachTheirTargets) {
  Engine engine;
  Object& canvas = Object::create("Canvas");
  canvas.add<Canvas>();
  Object& bar = Object::create("Bar", &canvas);
  auto& rect = bar.add<RectTransform>();
  auto& image = bar.add<Image>();
  image.setFillAmount(0);
  bool done = false;
  tweenFill(image, 0.9f, 1.0).ease(Ease::Linear).onComplete([&] { done = true; });
  tweenAnchoredPosition(rect, {40, -20}, 0.5);
  engine.runFrames(31, 1.0 / 60);  // the clock starts the frame after the tween was made
  EXPECT_NEAR(image.fillAmount(), 0.45f, 0.02f);
  EXPECT_EQ(rect.anchoredPosition, (Vec2{40, -20}));
  engine.runFrames(31, 1.0 / 60);
  EXPECT_TRUE(done);
  EXPECT_FLOAT_EQ(image.fillAmount(), 0.9f);
}
