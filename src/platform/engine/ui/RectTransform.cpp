/*
 * Answers questions about an element's place by asking UiLayout for its frame, or its parent's, at
 * each call, so nothing here needs refreshing after a change. Positions convert between two forms:
 * anchoredPosition, measured from the anchors, and the local position, measured from the parent's
 * pivot.
 */
#include "platform/engine/ui/RectTransform.h"

#include "platform/engine/Object.h"
#include "platform/engine/ui/UiLayout.h"

namespace eng {

namespace {
Vec2 mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }

// The rectangle this element is placed in: its parent's, or the screen at the top.
UiFrame parentFrame(const RectTransform& rt) {
  const Object* parent = rt.object().parent();
  return parent ? UiLayout::frameOf(*parent) : UiLayout::screenFrame();
}

// Where the anchors put the pivot before anchoredPosition moves it.
Vec2 anchorReference(const RectTransform& rt, const UiFrame& parent) {
  // Each anchor is a share of the parent's rectangle. For a parent from (-400, -300) sized 800 x
  // 600, both anchors at (1, 1) give (400, 300) whatever the pivot; anchors (0, 0) and (1, 1) with
  // a pivot of 0.5 give (0, 0), the middle of the span.
  Vec2 a0 = parent.rectMin + mul(rt.anchorMin, parent.rectSize);
  Vec2 a1 = parent.rectMin + mul(rt.anchorMax, parent.rectSize);
  return a0 + mul(a1 - a0, rt.pivot);
}
}  // namespace

Vec2 RectTransform::size() const { return UiLayout::frameOf(object()).rectSize; }

Vec2 RectTransform::localPosition() const {
  UiFrame parent = parentFrame(*this);
  return anchorReference(*this, parent) + anchoredPosition;
}

// The exact reverse of localPosition(): the anchors stay as they are and only the offset changes.
// The result holds for the parent's present size; if that changes later, the pivot may move with
// the anchors.
void RectTransform::setLocalPosition(Vec2 p) { anchoredPosition = p - anchorReference(*this, parentFrame(*this)); }

std::array<Vec2, 4> RectTransform::screenCorners() const { return UiLayout::frameOf(object()).screenCorners(); }
Vec2 RectTransform::screenCenter() const { return UiLayout::frameOf(object()).screenCenter(); }
bool RectTransform::containsScreenPoint(Vec2 p) const { return UiLayout::frameOf(object()).contains(p); }

ENG_REGISTER_TYPE(RectTransform);

void RectTransform::reflect(TypeBuilder<RectTransform>& t) {
  // "size" is sizeDelta, whereas "rectSize" is the computed size. They differ once the anchors
  // spread: across a parent 800 wide, anchors 0 to 1 with a size of -20 give a rectSize of 780.
  t.field("anchoredPosition", &RectTransform::anchoredPosition)
      .field("size", &RectTransform::sizeDelta)
      .field("anchorMin", &RectTransform::anchorMin)
      .field("anchorMax", &RectTransform::anchorMax)
      .field("pivot", &RectTransform::pivot)
      .readOnly<Vec2>("rectSize", [](const RectTransform& r) { return r.size(); })
      .readOnly<Vec2>("screenCenter", [](const RectTransform& r) { return r.screenCenter(); });
}

}  // namespace eng
