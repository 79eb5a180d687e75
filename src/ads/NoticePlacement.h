// Keeps a notice clear of the buttons of whatever screen it shows over: while it is up it sits
// at the first of its places that covers no clickable button, so a player about to press HOME
// or RESTART still sees them.
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Reflection.h"

class NoticePlacement : public eng::Component {
 public:
  std::vector<eng::Vec2> places;  // anchored positions, in the order they are tried

  void shown() override { place(); }
  void lateFrame() override { place(); }  // a panel may come up under it while it shows

  static void reflect(eng::TypeBuilder<NoticePlacement>& t);

 private:
  void place();
};
