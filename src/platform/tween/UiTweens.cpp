/*
 * Adapts two interface elements to the generic value tweens: the element is both the target whose
 * end stops the tween and what the getter and setter reach through a pointer.
 */
#include "platform/tween/UiTweens.h"

namespace eng {

Tween tweenFill(Image& image, float to, double duration) {
  Image* img = &image;
  return tweenFloat(
      image, [img] { return img->fillAmount(); }, [img](float f) { img->setFillAmount(f); }, to, duration);
}

Tween tweenAnchoredPosition(RectTransform& rect, Vec2 to, double duration) {
  RectTransform* r = &rect;
  return tweenVec2(
      rect, [r] { return r->anchoredPosition; }, [r](Vec2 p) { r->anchoredPosition = p; }, to, duration);
}

}  // namespace eng
