// Lines of a label laid out in its rectangle: wrapped at word boundaries to the rectangle's
// width and placed by the label's alignment, as the interface shows them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

struct ImFont;

namespace eng {

struct TextLine {
  std::string_view text;
  Vec2 topLeft;  // pixels, origin top-left of the screen
};

// `boxMin`/`boxMax` in top-left-origin pixels; alignment 0..1 each way (0 left, 0 top).
std::vector<TextLine> layoutText(const ImFont& font, float size, std::string_view text, Vec2 boxMin, Vec2 boxMax,
                                 float alignX, float alignY);

}  // namespace eng
