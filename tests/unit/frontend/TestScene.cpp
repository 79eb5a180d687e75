/*
 * Builds the scene in code: the camera and the light first, then the solid shapes, then a canvas
 * whose strip of controls hangs off one panel. One helper makes shapes placed in world units, the
 * other makes rectangles placed by fractions of their parent. The returned struct holds plain
 * pointers to a few of these objects and owns none of them.
 */
#include "TestScene.h"

#include "platform/engine/Camera.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Object.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasScaler.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Scrollbar.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"

using namespace eng;

namespace test {

namespace {

// `at` is set as a local position, so it counts from `parent` when there is one; the ground passes
// null.
Object& box(const char* name, Object* parent, Vec3 at, Vec3 size, Color c, MeshShape shape = MeshShape::Box) {
  Object& o = Object::create(name, parent);
  o.setLocalPosition(at);
  auto& mr = o.add<MeshRenderer>();
  mr.shape = shape;
  mr.size = size;
  mr.color = c;
  return o;
}

}  // namespace

RectTransform& element(const char* name, Object& parent, Vec2 anchorMin, Vec2 anchorMax) {
  Object& o = Object::create(name, &parent);
  auto& rt = o.add<RectTransform>();
  rt.anchorMin = anchorMin;
  rt.anchorMax = anchorMax;
  // With no size added, the rectangle is exactly the span between its anchors.
  rt.sizeDelta = {0, 0};
  return rt;
}

TestScene buildTestScene() {
  TestScene s;
  Object& cam = Object::create("Main Camera");
  cam.tag = "MainCamera";
  cam.setLocalPosition({0, 7, -16});
  // The position has to be set before this line, which reads it back: from (0, 7, -16) to the
  // point (0, 1, 0) the direction is (0, -6, 16), about 21° downwards.
  cam.setLocalRotation(Quat::lookRotation(Vec3{0, 1, 0} - cam.localPosition()));
  s.camera = &cam.add<Camera>();

  Object& sun = Object::create("Sun");
  sun.setLocalEuler({50, -30, 0});
  sun.add<DirectionalLight>();

  box("Ground", nullptr, {0, 0, 0}, {60, 1, 60}, kGround, MeshShape::Plane);
  s.boxes = &Object::create("Boxes");
  // Each shape's centre is half its height above the ground at 0: 1 for the height of 2, 0.75 for
  // the sphere of 1.5.
  box("Red", s.boxes, {-3, 1, 0}, {2, 2, 2}, kRed);
  box("Blue", s.boxes, {0, 1, 2}, {2, 2, 2}, {0.15f, 0.3f, 0.9f, 1});
  box("Yellow", s.boxes, {3, 0.75f, -1}, {1.5f, 1.5f, 1.5f}, {0.95f, 0.85f, 0.1f, 1}, MeshShape::Sphere);
  box("Post", s.boxes, {5, 1, 3}, {0.6f, 2, 0.6f}, {0.8f, 0.8f, 0.8f, 1}, MeshShape::Cylinder);
  box("Pill", s.boxes, {-6, 1, 3}, {1, 2, 1}, {0.6f, 0.2f, 0.7f, 1}, MeshShape::Capsule);

  Object& canvas = Object::create("Canvas");
  canvas.add<Canvas>();
  auto& scaler = canvas.add<CanvasScaler>();
  scaler.mode = CanvasScaler::Mode::ScaleWithScreenSize;
  scaler.setReferenceResolution({1280, 720});

  // Anchors count upwards from the bottom, so the strip runs from 0.8 to 1, which is 144 pixels on
  // a screen 720 high.
  RectTransform& panel = element("Panel", canvas, {0, 1 - kPanelShare}, {1, 1});
  s.panel = &panel.object().add<Image>();
  s.panel->color = kPanel;

  RectTransform& dial = element("Dial", panel.object(), {0.02f, 0.1f}, {0.1f, 0.9f});
  s.dial = &dial.object().add<Image>();
  s.dial->color = kDial;
  s.dial->fillMethod = Image::FillMethod::Radial360;
  // 0.6 of a full turn fills 216°, so the rest of the dial's rectangle shows the panel.
  s.dial->setFillAmount(0.6f);

  RectTransform& bar = element("Bar", panel.object(), {0.12f, 0.55f}, {0.4f, 0.85f});
  auto& barImage = bar.object().add<Image>();
  barImage.color = {0.2f, 0.85f, 0.35f, 1};
  barImage.fillMethod = Image::FillMethod::Horizontal;
  barImage.setFillAmount(0.7f);

  // Shares the bar's left and right anchors and ends at 0.5, just under the bar's lower edge at
  // 0.55.
  RectTransform& label = element("Label", panel.object(), {0.12f, 0.1f}, {0.4f, 0.5f});
  auto& text = label.object().add<Text>();
  text.text = "Stop 3 of 7";
  text.setFontSize(36);
  text.alignment = Text::Align::MiddleLeft;

  RectTransform& button = element("Button", panel.object(), {0.42f, 0.15f}, {0.55f, 0.85f});
  auto& buttonImage = button.object().add<Image>();
  buttonImage.color = {0.95f, 0.95f, 0.95f, 1};
  button.object().add<Button>();
  // Covers the whole button, so centring the text in this rectangle centres it on the button.
  RectTransform& buttonLabel = element("Text", button.object(), {0, 0}, {1, 1});
  auto& buttonText = buttonLabel.object().add<Text>();
  buttonText.text = "PAUSE";
  buttonText.setFontSize(30);
  buttonText.color = {0.1f, 0.1f, 0.1f, 1};
  buttonText.alignment = Text::Align::MiddleCenter;

  RectTransform& slider = element("Slider", panel.object(), {0.58f, 0.4f}, {0.8f, 0.6f});
  slider.object().add<Slider>().setValue(0.4f);
  RectTransform& scroll = element("Scrollbar", panel.object(), {0.83f, 0.4f}, {0.98f, 0.6f});
  scroll.object().add<Scrollbar>().setValue(0.5f);
  return s;
}

}  // namespace test
