// Turns the frame's touches (the mouse among them) into pointer events on the interface.
//
// A touch that begins over the interface presses the topmost graphic there: pointer down goes
// to that object and bubbles up through its parents until an object handles it (has a
// component overriding pointerDown, like a Button's); the handler, or the hit object when none
// handled it, holds the press. Moves of that touch drag the Draggable components of the held
// object. When the touch ends, pointer up goes to the held object, bubbling the same way. A
// touch that begins elsewhere presses nothing, whatever it crosses afterwards.
//
// Then the keyboard and gamepad focus (UiFocus.h). The engine owns one and runs it first in
// every frame's beforeFrame.
#pragma once

#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/UiFocus.h"

namespace eng {

class UiSystem : public EngineSystem {
 public:
  void beforeFrame() override;
  void sceneUnloaded() override { presses_.clear(); }

 private:
  struct Press {
    int pointer;
    Ref<Object> target;
  };
  void press(const PointerEvent& e);
  void drag(const PointerEvent& e);
  void release(const PointerEvent& e);
  Object* pressedBy(int pointerId) const;  // null when it holds nothing

  std::vector<Press> presses_;
  UiFocus focus_;
};

}  // namespace eng
