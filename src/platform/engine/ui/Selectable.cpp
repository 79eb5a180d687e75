/*
 * Holds a single press at a time, owned by the pointer that began it, and refreshes the tint when
 * the state changes.
 */
#include "platform/engine/ui/Selectable.h"

#include "platform/engine/Object.h"

namespace eng {

Graphic* Selectable::graphic() const {
  if (Graphic* g = targetGraphic.get()) return g;
  return object().get<Graphic>();
}

void Selectable::applyTint() {
  Graphic* g = graphic();
  if (!g) return;
  g->setTint(!interactable_ ? disabledColor : pressed_ ? pressedColor : normalColor);
}

void Selectable::setInteractable(bool on) {
  interactable_ = on;
  // Drops the press without calling pressEnded; the later pointerUp finds nothing pressed and
  // returns.
  if (!on) pressed_ = false;
  applyTint();
}

void Selectable::shown() { applyTint(); }

void Selectable::hidden() {
  pressed_ = false;
  applyTint();
}

void Selectable::pointerDown(const PointerEvent& e) {
  if (!interactable_ || pressed_) return;
  pressed_ = true;
  pointer_ = e.pointerId;
  applyTint();
  // Needs pressed_ and pointer_ already set: the slider and scroll bar start a drag here, which
  // checks both.
  pressStarted(e);
}

void Selectable::pointerUp(const PointerEvent& e) {
  if (!pressed_ || e.pointerId != pointer_) return;
  pressed_ = false;
  applyTint();
  pressEnded(e);
}

}  // namespace eng
