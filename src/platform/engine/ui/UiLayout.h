// Layout of the interface: each element's frame on screen, computed from its parent's, and the
// order in which the window draws the elements (and the raycast tests them, in reverse).
//
// A root canvas spans the screen (pixels / scale factor), centred. An element's frame has its
// origin at its pivot; its rectangle is rectMin .. rectMin + rectSize in that frame. An object
// under a canvas without a RectTransform spans its parent's rectangle. An element outside any
// canvas is laid out against the screen at scale 1 (it is not drawn nor hit, only measured).
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/ui/Affine2.h"

namespace eng {

class Canvas;
class Object;
class RectTransform;

struct UiFrame {
  Affine2 toScreen;  // the element's own frame to screen pixels
  Vec2 rectMin;      // its rectangle in its own frame
  Vec2 rectSize;

  std::array<Vec2, 4> screenCorners() const;  // bottom-left, top-left, top-right, bottom-right
  Vec2 screenCenter() const { return toScreen.apply(rectMin + rectSize * 0.5f); }
  bool contains(Vec2 screenPoint) const;  // never true for a frame squashed to nothing
  bool containsLocal(Vec2 ownPoint) const;  // a point already in the element's own frame
};

struct UiElement {
  Object* object = nullptr;
  Canvas* canvas = nullptr;  // the root canvas it is drawn on
  UiFrame frame;
};

class UiLayout {
 public:
  // The frame of `o` now (also for inactive objects, which keep a place without being drawn).
  static UiFrame frameOf(const Object& o);
  // The frame of a child placed by `rt` (null: spanning the parent) with `o`'s rotation and scale.
  static UiFrame childFrame(const UiFrame& parent, const RectTransform* rt, const Object& o);
  static UiFrame canvasFrame(const Canvas& c);
  static UiFrame screenFrame();
  // The root canvas `o` belongs to, or null.
  static Canvas* rootCanvasOf(const Object& o);
  // Every active element under every active, enabled root canvas, back to front: canvases by
  // sorting order (scene order among equals), each tree parent before children, earlier
  // siblings first. Subtrees of disabled inner canvases are left out.
  static std::vector<UiElement> drawOrder();
};

}  // namespace eng
