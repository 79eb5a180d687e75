// The filled part of an image, for the window to draw and for tests to measure.
#pragma once

#include <vector>

#include "platform/engine/Math.h"

namespace eng {

class Image;

// The filled part of the rectangle lo..hi (in any frame) as a polygon to draw as a triangle fan
// around its first point: the rectangle itself without a fill method, a shorter rectangle for
// horizontal and vertical fills, the centre followed by the swept outline for a radial fill.
// Empty when nothing is filled.
std::vector<Vec2> imageFillShape(const Image& image, Vec2 lo, Vec2 hi);

}  // namespace eng
