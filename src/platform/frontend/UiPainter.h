// Draws the engine's interface model through Dear ImGui draw lists: every element of
// UiLayout::drawOrder() on its computed screen frame, back to front. Only drawing happens
// here; what a pointer hits is the engine's raycast.
#pragma once

#include <optional>

#include "platform/engine/Math.h"

struct ImDrawList;
struct ImFont;

namespace eng {

class UiPainter {
 public:
  explicit UiPainter(ImFont& font) : font_(font) {}

  // `screenHeight` turns the engine's bottom-left pixels into ImGui's top-left ones.
  void paint(ImDrawList& list, float screenHeight) const;

  // Where the mouse rests (drawable pixels from the top left), for the hover look of buttons;
  // nothing when it is outside the window. The window sets it from its events.
  static void setHoverPoint(std::optional<Vec2> topLeftPixels);
  static std::optional<Vec2> hoverPoint();

 private:
  ImFont& font_;
};

}  // namespace eng
