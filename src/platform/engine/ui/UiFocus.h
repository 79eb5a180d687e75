// Keyboard and gamepad focus for the interface: the arrow keys (or the d-pad, or the left stick
// pushed out to a side) move the focus between the buttons of the topmost panel, Enter (or the
// gamepad's A) clicks the focused one, and Escape (or the gamepad's B) clicks the panel's cancel
// button when it names one (the button that backs out of it, so the key does exactly what that
// button does).
//
// A panel takes part by carrying a FocusGroup; the topmost is the last active one in draw
// order. When a group comes up its first button (in draw order) takes the focus, so Enter
// confirms the panel's main choice at once. The mouse moved over one of its buttons gives that
// button the focus. A button that goes away takes the focus with it.
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Reflection.h"

namespace eng {

class Button;
struct UiElement;

class FocusGroup : public Component {
 public:
  Ref<Button> cancel;  // none: Escape leaves the panel to whoever else listens for it

  static void reflect(TypeBuilder<FocusGroup>& t);
};

class UiFocus {
 public:
  // Once a frame, after the pointers (UiSystem); it only looks at the interface in frames
  // with a focus key pressed or the mouse moved, so driving frames pay nothing for it.
  void update();
  // The focused button among `drawOrder` (UiLayout::drawOrder), moving the focus to the top
  // group's first button when it is elsewhere; null when no group is up. The window's painter
  // asks it for the focus ring.
  static Button* resolve(const std::vector<UiElement>& drawOrder);
  // Gives `b` the focus (a panel that knows its main choice better than its draw order).
  static void focus(Button& b);
  // The button a focus key moved the focus to in this frame; null in other frames, so a
  // scrolling list can bring it into view without fighting its own scrolling.
  static Button* movedTo();
};

}  // namespace eng
