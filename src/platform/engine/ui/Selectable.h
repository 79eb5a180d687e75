// Base of the controls a player presses (buttons, sliders, scroll bars): whether it takes
// input, the press it holds, and the tint of its graphic by state (disabled over pressed over
// normal), multiplied into the graphic's own colour.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Graphic.h"

namespace eng {

class Selectable : public Component {
 public:
  Ref<Graphic> targetGraphic;  // null: the graphic on the same object
  // Taken into the tint at the next change of state.
  Color normalColor{1, 1, 1, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  bool interactable() const { return interactable_; }
  void setInteractable(bool on);
  bool pressed() const { return pressed_; }
  Graphic* graphic() const;

  void shown() override;
  void hidden() override;
  // A press begins only while interactable; a control that is not still takes the event, so
  // nothing behind it reacts, as players expect of a greyed-out button.
  void pointerDown(const PointerEvent& e) override;
  void pointerUp(const PointerEvent& e) override;

  template <class B>
  static void reflect(B& b) {
    b.property("interactable", &Selectable::interactable, &Selectable::setInteractable)
        .field("targetGraphic", &Selectable::targetGraphic)
        .field("normalColor", &Selectable::normalColor)
        .field("pressedColor", &Selectable::pressedColor)
        .field("disabledColor", &Selectable::disabledColor);
  }

 protected:
  virtual void pressStarted(const PointerEvent& /*e*/) {}
  virtual void pressEnded(const PointerEvent& /*e*/) {}
  int pressingPointer() const { return pointer_; }
  void applyTint();

 private:
  bool interactable_ = true;
  bool pressed_ = false;
  int pointer_ = 0;
};

}  // namespace eng
