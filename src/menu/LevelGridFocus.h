// Placed on the level grid: when the grid comes up, the keyboard focus goes to the level the
// menu marked as the one to play next (its current-level marker, child 1, is lit), so Enter
// plays it and the arrows start from there.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Reflection.h"

class LevelGridFocus : public eng::Component {
 public:
  void shown() override;

  static void reflect(eng::TypeBuilder<LevelGridFocus>& t);
};
