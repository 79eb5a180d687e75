// A constant spinner for decorative objects. The turn is per frame, not per second, so it
// follows the frame rate, and it scales with the game time scale so a paused game stands still.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Reflection.h"

class rotate : public eng::Component {
 public:
  float Speed = 0;  // degrees per frame at time scale 1

  void frame() override;

  static void reflect(eng::TypeBuilder<rotate>& t);
};
