// Placement of interface elements on screen: anchors, pivot, size, the canvas scaler, and the
// object's own rotation and scale, at more than one screen size.
#include <cmath>

#include "UiFixture.h"
#include "platform/engine/ui/CanvasScaler.h"
#include "platform/engine/ui/UiLayout.h"

using namespace eng;

namespace {

// Compares positions worked out by hand with what the layout gives. The scaler cases ask
// CanvasScaler for its factor directly; the other placement tests build a small tree, set anchors,
// pivot or transform, and read screenCorners, where index 0 is the bottom-left and 2 the
// top-right. Screen coordinates start at the bottom-left with y upwards, on a screen of 1280 by
// 720 until setScreen changes it. The last test looks at which canvases UiLayout::drawOrder starts
// from.
void expectNear(Vec2 want, Vec2 got, const char* what) {
  EXPECT_NEAR(want.x, got.x, 1e-3f) << what;
  EXPECT_NEAR(want.y, got.y, 1e-3f) << what;
}

struct ScalerCase {
  int width, height;
  float match;
  float factor;
};

class ScalerFactor : public ::testing::TestWithParam<ScalerCase> {};

TEST_P(ScalerFactor, BlendsWidthAndHeightInLogSpace) {
  Engine engine;
  Object& o = Object::create("Canvas");
  auto& scaler = o.add<CanvasScaler>();
  scaler.mode = CanvasScaler::Mode::ScaleWithScreenSize;
  scaler.setReferenceResolution({1280, 720});
  scaler.setMatchWidthOrHeight(GetParam().match);
  // The screen size is passed in, so these cases need no device set to that size.
  EXPECT_NEAR(scaler.factorFor(static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)),
              GetParam().factor, 1e-4f);
}

// The factor is the width ratio to the power 1 - match times the height ratio to the power match.
// For 1920x720 at 0.5 the ratios 1.5 and 1 give the square root of 1.5, about 1.2247; for 640x1440
// the ratios 0.5 and 2 cancel to 1. A plain average would give 1.25 in both cases.
INSTANTIATE_TEST_SUITE_P(Screens, ScalerFactor,
                         ::testing::Values(ScalerCase{1280, 720, 0, 1}, ScalerCase{2560, 1440, 0.5f, 2},
                                           ScalerCase{1920, 720, 0, 1.5f}, ScalerCase{1920, 720, 1, 1},
                                           ScalerCase{1920, 720, 0.5f, 1.2247449f},
                                           ScalerCase{640, 1440, 0.5f, 1}));

class LayoutTest : public UiFixture {
 protected:
  // Canvas scaled with the screen against 1280 x 720, matching width and height alike.
  Object& scaledCanvas() {
    Object& c = canvas();
    auto& scaler = c.add<CanvasScaler>();
    scaler.mode = CanvasScaler::Mode::ScaleWithScreenSize;
    scaler.setReferenceResolution({1280, 720});
    scaler.setMatchWidthOrHeight(0.5f);
    return c;
  }
  // The tests read the corners straight after this, without running a frame, and expect them to
  // follow the new size.
  void setScreen(int w, int h) {
    engine.device.screenWidth = w;
    engine.device.screenHeight = h;
  }
};

TEST_F(LayoutTest, CornerAnchoredElementFollowsTheScreenAndScale) {
  Object& c = scaledCanvas();
  Object& badge = element(c, "Badge", {-10, -20}, {200, 100});
  auto* rt = badge.get<RectTransform>();
  // With anchors and pivot in the top-right, the offset places that corner: (1280 - 10, 720 - 20)
  // = (1270, 700), and the size (200, 100) reaches back to (1070, 600). At scale 2 the offset
  // counts as (-20, -40).
  rt->anchorMin = rt->anchorMax = rt->pivot = {1, 1};

  auto corners = rt->screenCorners();
  expectNear({1070, 600}, corners[0], "bottom-left at 1280x720");
  expectNear({1270, 700}, corners[2], "top-right at 1280x720");

  setScreen(2560, 1440);  // twice the reference: everything doubles, still tied to the corner
  corners = rt->screenCorners();
  expectNear({2140, 1200}, corners[0], "bottom-left at 2560x1440");
  expectNear({2540, 1400}, corners[2], "top-right at 2560x1440");
}

TEST_F(LayoutTest, StretchedElementSpansItsAnchorsLessItsSizeDelta) {
  Object& c = canvas();
  Object& bar = element(c, "Bar", {0, 0}, {-20, -20});
  auto* rt = bar.get<RectTransform>();
  rt->anchorMin = {0, 0};
  // The anchors span the full width and the lower half, 1280 by 360. The size delta of -20 is
  // added to that, giving 1260 by 340, and the missing 20 is shared as 10 on each side. On 800x600
  // the span is 800 by 300, so the bar ends at (790, 290).
  rt->anchorMax = {1, 0.5f};

  auto corners = rt->screenCorners();
  expectNear({10, 10}, corners[0], "bottom-left");
  expectNear({1270, 350}, corners[2], "top-right");
  expectNear({1260, 340}, rt->size(), "size");

  setScreen(800, 600);
  corners = rt->screenCorners();
  expectNear({10, 10}, corners[0], "bottom-left on 800x600");
  expectNear({790, 290}, corners[2], "top-right on 800x600");
}

TEST_F(LayoutTest, ChildIsPlacedInItsParentsRectangle) {
  Object& c = canvas();
  Object& panel = element(c, "Panel", {100, 50}, {400, 200});  // spans (540..940, 310..510) on screen
  Object& corner = element(panel, "Corner", {5, 5}, {40, 20});
  auto* rt = corner.get<RectTransform>();
  rt->anchorMin = rt->anchorMax = {0, 0};
  // The pivot is the child's own bottom-left, so that corner lands at the panel's (540, 310) plus
  // (5, 5).
  rt->pivot = {0, 0};

  auto corners = rt->screenCorners();
  expectNear({545, 315}, corners[0], "bottom-left of the child");
  expectNear({585, 335}, corners[2], "top-right of the child");
  expectNear({565, 325}, rt->screenCenter(), "centre of the child");
}

TEST_F(LayoutTest, ObjectsWithoutRectTransformSpanTheirParent) {
  Object& c = canvas();
  Object& panel = element(c, "Panel", {0, 0}, {300, 100});
  Object& group = Object::create("Group", &panel);  // a plain object in between
  Object& inner = element(group, "Inner", {0, 0}, {10, 10});
  // The group has no rectangle of its own, so the anchor (1,1) means the panel's corner, half of
  // 300 by 100 away from the centre.
  inner.get<RectTransform>()->anchorMin = inner.get<RectTransform>()->anchorMax = {1, 1};
  expectNear(fromCentre({150, 50}), inner.get<RectTransform>()->screenCenter(), "tied to the panel's top-right");
}

TEST_F(LayoutTest, RotationAndScaleApplyAboutThePivot) {
  Object& c = canvas();
  Object& arrow = element(c, "Arrow", {0, 0}, {100, 20});
  arrow.get<RectTransform>()->pivot = {0, 0.5f};
  arrow.setLocalEuler({0, 0, 90});
  // The corners keep their index when the element turns: 0 is still its own bottom-left. From the
  // pivot that corner lies at (0, -10), and a quarter turn takes (x, y) to (-y, x), which gives
  // (10, 0).
  auto corners = arrow.get<RectTransform>()->screenCorners();
  // Turned a quarter about its left-middle pivot at the screen centre: it now points up.
  expectNear(fromCentre({10, 0}), corners[0], "bottom-left after the turn");
  expectNear(fromCentre({-10, 100}), corners[2], "top-right after the turn");

  arrow.setLocalEuler({0, 0, 0});
  // Scaling also starts from the pivot, so the left edge stays in place while the right edge goes
  // from 100 to 200 and the half height from 10 to 5.
  arrow.setLocalScale({2, 0.5f, 1});
  corners = arrow.get<RectTransform>()->screenCorners();
  expectNear(fromCentre({0, -5}), corners[0], "bottom-left scaled");
  expectNear(fromCentre({200, 5}), corners[2], "top-right scaled");
}

TEST_F(LayoutTest, LocalPositionIsThePivotInTheParentsFrame) {
  Object& c = canvas();
  Object& panel = element(c, "Panel", {0, 0}, {400, 200});
  Object& dot = element(panel, "Dot", {30, 40}, {10, 10});
  auto* rt = dot.get<RectTransform>();
  rt->anchorMin = rt->anchorMax = {0, 0};  // the anchor sits at the panel's bottom-left (-200, -100)
  // The anchor (-200, -100) plus the anchored position (30, 40).
  expectNear({-170, -60}, rt->localPosition(), "pivot relative to the panel's centre");

  // Setting the local position keeps the anchors and changes the anchored position instead: (0, 0)
  // - (-200, -100) = (200, 100).
  rt->setLocalPosition({0, 0});
  expectNear({200, 100}, rt->anchoredPosition, "anchored position that centres it");
  expectNear(fromCentre({0, 0}), rt->screenCenter(), "centred on screen");
}

TEST_F(LayoutTest, ScalerRefusesBadValuesWithAClearError) {
  Object& c = canvas("Hud");
  auto& scaler = c.add<CanvasScaler>();
  // One bad component refuses the whole value, so the height is not taken over either.
  scaler.setReferenceResolution({0, 720});
  EXPECT_EQ(scaler.referenceResolution(), (Vec2{800, 600}));
  EXPECT_TRUE(log->contains("CanvasScaler on /Hud: the reference resolution must be positive"));

  const FieldInfo* mode = Reflection::find("CanvasScaler")->field("uiScaleMode");
  EXPECT_EQ(mode->set(&scaler, Value("stretch")),
            "expected one of constant-pixel-size, scale-with-screen-size; got 'stretch'");
  EXPECT_EQ(mode->set(&scaler, Value("scale-with-screen-size")), "");
  EXPECT_EQ(scaler.mode, CanvasScaler::Mode::ScaleWithScreenSize);
}

// Only shown root canvases draw, by sorting order and then in scene order; a survivor of scene
// changes comes after the scene's own objects, a canvas inside another is part of its tree.
TEST_F(LayoutTest, DrawOrderTakesShownRootCanvasesBySortingOrderThenSceneOrder) {
  canvas("Late", 1);
  Object& holder = Object::create("Holder");
  Object& held = canvas("Held");
  // Under a plain object it is still a root canvas, since no canvas lies above it.
  held.setParent(&holder);
  canvas("First");
  Object& kept = canvas("Kept");
  kept.dontDestroyOnLoad();
  Object& hidden = canvas("Hidden");
  hidden.setActive(false);
  Object& off = canvas("Off");
  off.get<Canvas>()->setEnabled(false);
  canvas("Inner").setParent(&off);  // inside a canvas, even a disabled one: never a root
  Object& dying = Object::create("Dying");
  canvas("UnderDying").setParent(&dying);
  Object::destroy(dying);  // takes effect at the frame's end: already not drawn
  Object& removed = canvas("Removed");
  removed.removeComponent(*removed.get<Canvas>());

  std::vector<std::string> roots;
  // The draw order holds the elements inside a canvas too; keeping those whose object carries the
  // canvas itself leaves one name per root.
  for (const UiElement& e : UiLayout::drawOrder())
    if (e.object == &e.canvas->object()) roots.push_back(e.object->name);
  // Late was created first but has sorting order 1, so it follows the three with order 0.
  EXPECT_EQ(roots, (std::vector<std::string>{"Held", "First", "Kept", "Late"}));
}

}  // namespace
