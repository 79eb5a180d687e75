// Base of what the interface draws (images, texts): a colour, and whether the element catches
// pointers (raycastTarget). A selectable control tints its graphic by its state on top of the
// authored colour.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace eng {

class Graphic : public Component {
 public:
  Color color{1, 1, 1, 1};
  bool raycastTarget = true;

  // What the window draws: the colour times the tint of the control that owns the graphic.
  Color drawColor() const { return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a}; }
  Color tint() const { return tint_; }
  void setTint(Color c) { tint_ = c; }

  // Caught by the interface raycast when on an active object, enabled and a raycast target.
  bool catchesPointers() const { return raycastTarget && isActiveAndEnabled(); }

  template <class B>
  static void reflect(B& b) {
    b.field("color", &Graphic::color).field("raycastTarget", &Graphic::raycastTarget);
  }

 private:
  Color tint_{1, 1, 1, 1};
};

}  // namespace eng
