// A component that follows a pointer moving while it holds the press (sliders, scroll bars).
// The interface system calls drag for every move of the pointer that pressed the object.
#pragma once

#include "platform/engine/Component.h"

namespace eng {

class Draggable {
 public:
  virtual ~Draggable() = default;
  virtual void drag(const PointerEvent& e) = 0;
};

}  // namespace eng
