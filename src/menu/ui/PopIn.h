// An element that pops in when it is shown: it grows from nothing past its size and settles,
// after an optional delay (stars that land one after another). Real time, so it also plays
// on a panel shown while the game is paused.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Reflection.h"

class PopIn : public eng::Component {
 public:
  float delay = 0;        // s after being shown
  float duration = 0.35f; // s

  void shown() override;
  static void reflect(eng::TypeBuilder<PopIn>& t);
};
