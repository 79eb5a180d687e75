// The rectangle of an interface element, placed relative to its parent's rectangle:
//   anchors   where in the parent (0..1 each way) the element's corners are tied; equal anchors
//             tie a point, spread anchors stretch the element with the parent
//   sizeDelta the size beyond what the anchors span (with equal anchors, simply the size)
//   pivot     the point of the element (0..1 each way) that anchoredPosition places, and
//             about which the object's own rotation and scale apply
// The placement on screen is computed from the parents whenever it is asked for, so it always
// reflects the current screen size, canvas scale and hierarchy (UiLayout.h).
#pragma once

#include <array>

#include "platform/engine/Component.h"
#include "platform/engine/Reflection.h"

namespace eng {

class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{};
  Vec2 sizeDelta{100, 100};

  // Size in the parent's units (anchored span plus sizeDelta).
  Vec2 size() const;
  // The pivot's position in the parent's frame, whose origin is the parent's pivot.
  Vec2 localPosition() const;
  void setLocalPosition(Vec2 p);  // moves anchoredPosition to put the pivot there

  // Screen pixels, origin bottom-left: bottom-left, top-left, top-right, bottom-right corner.
  std::array<Vec2, 4> screenCorners() const;
  Vec2 screenCenter() const;
  bool containsScreenPoint(Vec2 p) const;

  static void reflect(TypeBuilder<RectTransform>& t);
};

}  // namespace eng
