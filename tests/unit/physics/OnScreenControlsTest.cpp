// The on-screen controls: the steering wheel follows a finger round its centre and springs
// back, the panel shows only the current scheme's set and feeds the active bus.
#include <gtest/gtest.h>

#include "PhysicsTestContext.h"
#include "platform/engine/Input.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/physics/CarController.h"
#include "platform/physics/MobileControls.h"
#include "platform/physics/OnScreenControls.h"

using namespace eng;
using namespace physics_test;

namespace {

Object& pad(Object& parent, const std::string& name, Vec2 centre) {
  Object& o = Object::create(name, &parent);
  auto& rt = o.add<RectTransform>();
  rt.anchoredPosition = centre;
  rt.sizeDelta = {100, 100};
  o.add<Image>();
  return o;
}

struct Rig {
  Object& canvas = Object::create("Canvas");
  OnScreenControlsPanel* panel = nullptr;
  Rig() {
    canvas.add<Canvas>();
    panel = &canvas.add<OnScreenControlsPanel>();
    Object& arrows = Object::create("Arrows", &canvas);
    arrows.add<RectTransform>().sizeDelta = {0, 0};
    panel->arrowSet = &arrows;
    panel->left = &pad(arrows, "Left", {-300, 0}).add<HoldControl>();
    Object& wheel = pad(canvas, "Wheel", {0, 0});  // the middle of the screen
    panel->wheel = &wheel.add<SteeringWheelControl>();
    panel->wheelSet = &wheel;
    panel->gas = &pad(canvas, "Gas", {300, 0}).add<HoldControl>();
  }
};

}  // namespace

TEST(OnScreenControls, OnlyTheCurrentSchemesSetIsShown) {
  SchemeGuard guard;
  PhysicsTestContext ctx;
  Rig rig;
  MobileControls::settings().setType(0);
  ctx.engine.frame(1.0 / 60);
  EXPECT_TRUE(rig.panel->arrowSet->activeSelf());
  EXPECT_FALSE(rig.panel->wheelSet->activeSelf());
  MobileControls::settings().setType(2);
  ctx.engine.frame(1.0 / 60);
  EXPECT_FALSE(rig.panel->arrowSet->activeSelf());
  EXPECT_TRUE(rig.panel->wheelSet->activeSelf());
}

TEST(OnScreenControls, TheWheelTurnsWithTheFingerAndSpringsBack) {
  SchemeGuard guard;
  PhysicsTestContext ctx;
  Rig rig;
  MobileControls::settings().setType(2);
  ctx.engine.frame(1.0 / 60);
  Vec2 centre{ctx.engine.device.screenWidth / 2.0f, ctx.engine.device.screenHeight / 2.0f};
  Input& in = ctx.engine.input;
  in.sendTouchBegin(1, centre + Vec2{0, 40});  // top of the wheel
  ctx.engine.frame(1.0 / 60);
  in.sendTouchMove(1, centre + Vec2{40, 0});  // a quarter turn clockwise
  ctx.engine.frame(1.0 / 60);
  EXPECT_NEAR(rig.panel->wheel->turn(), 90.0f / 270.0f, 1e-3f);
  EXPECT_NEAR(rig.panel->state().wheel, 90.0f / 270.0f, 1e-3f);
  in.sendTouchMove(1, centre + Vec2{0, -40});  // on round to the bottom: half a turn
  ctx.engine.frame(1.0 / 60);
  in.sendTouchMove(1, centre + Vec2{-40, 0});  // and on past it, not back the short way
  ctx.engine.frame(1.0 / 60);
  EXPECT_NEAR(rig.panel->wheel->turn(), 1.0f, 1e-3f) << "three quarters of a turn is full lock";

  in.sendTouchEnd(1);
  ctx.engine.runFrames(60, 1.0 / 60);
  EXPECT_FLOAT_EQ(rig.panel->wheel->turn(), 0.0f);
}
