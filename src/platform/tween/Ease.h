// Easing curves: map a tween's progress (0 to 1) to how far its value has moved.
#pragma once

namespace eng {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, OutBack, OutBounce };

// New tweens ease out quadratically unless told otherwise.
constexpr Ease kDefaultEase = Ease::OutQuad;

// Exactly 0 at t <= 0 and exactly 1 at t >= 1; in between the curve may overshoot (OutBack).
float applyEase(Ease ease, float t);

}  // namespace eng
