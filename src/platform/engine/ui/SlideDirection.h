// The axis and sense along which a slider or scroll bar runs, and the two things both do with
// it: read a pointer's share of the way along the element, and lay a part (fill, handle) over
// a span of it by its anchors.
#pragma once

#include <optional>

#include "platform/engine/EnumNames.h"
#include "platform/engine/Math.h"

namespace eng {

class Object;
class RectTransform;

enum class SlideDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

inline constexpr EnumNames<SlideDirection, 4> kSlideDirections{{{{SlideDirection::LeftToRight, "left-to-right"},
                                                                 {SlideDirection::RightToLeft, "right-to-left"},
                                                                 {SlideDirection::BottomToTop, "bottom-to-top"},
                                                                 {SlideDirection::TopToBottom, "top-to-bottom"}}}};

// 0 at the start of `o`'s rectangle, 1 at its end, clamped; nothing when it is squashed flat.
std::optional<float> shareAlong(const Object& o, Vec2 screenPoint, SlideDirection d);
// Stretches `part` across its parent and sets its anchors along the direction to from..to.
void placeAlong(RectTransform& part, float from, float to, SlideDirection d);

}  // namespace eng
