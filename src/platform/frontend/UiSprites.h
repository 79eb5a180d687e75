// The interface's sprites, drawn rather than loaded: each is an outline in the element's own
// rectangle, to be filled as a triangle fan around its first point.
//
//   "circle"   an ellipse filling the rectangle
//   "rounded"  a rectangle with rounded corners (panels, buttons)
//   "arrow"    a pointer along +x (the minimap's bus)
//   "star"     a five-pointed star
//   "coin"     a coin: the rim (the face is drawn on top by paintSprite)
//   "pause" "play" "home" "restart" "next" "lock"   icons
//
// A sprite made of several shapes (icons) is given as several outlines.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace eng {

using Outline = std::vector<Vec2>;

// Empty when the sprite has no drawn shape (a plain rectangle is drawn then).
std::vector<Outline> spriteOutlines(const std::string& sprite, Vec2 lo, Vec2 hi);
// A slice of the ellipse in lo..hi from `startRadians`, sweeping `sweepRadians` (negative:
// clockwise), as a fan around the centre.
Outline pieOutline(Vec2 lo, Vec2 hi, float startRadians, float sweepRadians);

}  // namespace eng
