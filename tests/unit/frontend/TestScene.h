// A small scene for the window tests: ground, coloured boxes, a camera, the sun, and an
// interface strip along the top of the screen (panel, fills, text, button, slider, scroll bar).
#pragma once

#include "platform/engine/Math.h"

namespace eng {
class Camera;
class Image;
class Object;
class RectTransform;
}  // namespace eng

namespace test {

struct TestScene {
  eng::Camera* camera = nullptr;
  eng::Object* boxes = nullptr;  // parent of the coloured boxes
  eng::Image* panel = nullptr;   // spans the top 20% of the screen
  eng::Image* dial = nullptr;    // radial fill on the panel
};

// Into the current engine's scene.
TestScene buildTestScene();

// An interface element under `parent` spanning its anchors (fractions of the parent).
eng::RectTransform& element(const char* name, eng::Object& parent, eng::Vec2 anchorMin, eng::Vec2 anchorMax);

// Colours the test looks for in the frame.
constexpr eng::Color kGround{0.25f, 0.55f, 0.2f, 1};
constexpr eng::Color kRed{0.9f, 0.1f, 0.1f, 1};
constexpr eng::Color kPanel{0.1f, 0.1f, 0.35f, 1};
constexpr eng::Color kDial{1.0f, 0.6f, 0.0f, 1};
constexpr float kPanelShare = 0.2f;  // of the screen's height, at the top

}  // namespace test
