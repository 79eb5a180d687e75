// The root of an interface tree, drawn over the 3D view. Its units are screen pixels divided by
// the scale factor of the CanvasScaler on the same object (1 without one). Canvases draw in
// ascending sorting order; a canvas inside another canvas is part of the outer one's tree.
// A root canvas spans the screen: a RectTransform on its own object takes no part in layout.
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Reflection.h"

namespace eng {

class Canvas : public Component {
 public:
  int sortingOrder = 0;

  Canvas();
  Canvas(const Canvas& o);
  ~Canvas() override;
  // Every canvas that exists, in no order: the layout finds the interface's roots among these
  // instead of searching the whole scene.
  static const std::vector<Canvas*>& all();

  float scaleFactor() const;  // for the current screen size
  // True when no ancestor carries a canvas: this one lays out against the screen.
  bool isRoot() const;

  static void reflect(TypeBuilder<Canvas>& t);
};

}  // namespace eng
