// Draws the engine's interface model through Dear ImGui draw lists: every element of
// UiLayout::drawOrder() on its computed screen frame, back to front. Only drawing happens
// here; what a pointer hits is the engine's raycast.
#pragma once

struct ImDrawList;
struct ImFont;

namespace eng {

class UiPainter {
 public:
  explicit UiPainter(ImFont& font) : font_(font) {}

  // `screenHeight` turns the engine's bottom-left pixels into ImGui's top-left ones.
  void paint(ImDrawList& list, float screenHeight) const;

 private:
  ImFont& font_;
};

}  // namespace eng
