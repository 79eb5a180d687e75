// Tweens of interface elements: an image's fill amount and a rectangle's anchored position.
#pragma once

#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/tween/Tweens.h"

namespace eng {

Tween tweenFill(Image& image, float to, double duration);
Tween tweenAnchoredPosition(RectTransform& rect, Vec2 to, double duration);

}  // namespace eng
