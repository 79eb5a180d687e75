// The horn button: the horn sounds from its start while the button is held and stops the
// moment it is released.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Reflection.h"

class HornSound : public eng::Component {
 public:
  void pointerDown(const eng::PointerEvent& e) override;
  void pointerUp(const eng::PointerEvent& e) override;

  static void reflect(eng::TypeBuilder<HornSound>& t);
};
