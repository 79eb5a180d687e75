// A button: a click is a press and a release of the same pointer over the same button while
// it is interactable (releasing over another element, or after the button was disabled,
// clicks nothing). The click calls the onClick bindings, then its listeners.
#pragma once

#include "platform/engine/Reflection.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/UiEvent.h"

namespace eng {

class Button : public Selectable {
 public:
  UiEvent<> onClick;

  // Clicks as a player would, when the button is active and interactable.
  void click();

  static void reflect(TypeBuilder<Button>& t);

 protected:
  void pressEnded(const PointerEvent& e) override;
};

}  // namespace eng
