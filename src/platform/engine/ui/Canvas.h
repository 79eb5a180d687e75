// The root of an interface tree, drawn over the 3D view. Its units are screen pixels divided by
// the scale factor of the CanvasScaler on the same object (1 without one). Canvases draw in
// ascending sorting order; a canvas inside another canvas is part of the outer one's tree.
// A root canvas spans the screen: a RectTransform on its own object takes no part in layout.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Instances.h"
#include "platform/engine/Reflection.h"

namespace eng {

class Canvas : public Component, public Instances<Canvas> {
 public:
  int sortingOrder = 0;

  // Canvas::all(), every canvas that exists (Instances.h): the layout finds the interface's
  // roots among these instead of searching the whole scene.

  float scaleFactor() const;  // for the current screen size
  // True when no ancestor carries a canvas: this one lays out against the screen.
  bool isRoot() const;

  static void reflect(TypeBuilder<Canvas>& t);
};

}  // namespace eng
