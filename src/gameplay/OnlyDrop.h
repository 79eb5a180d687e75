// Fills the bus of a drop-only level: two seconds (game time) after the level starts it puts
// one passenger per spot of the level's drop stop on board, as boarded passengers are left
// (in the in-bus list, attached to the bus, hidden), so the drop stop walks them all out.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Reflection.h"

class OnlyDrop : public eng::Component {
 public:
  static constexpr double kFillDelay = 2;

  void firstFrame() override;
  void InvokeDrop();

  static void reflect(eng::TypeBuilder<OnlyDrop>& t);
};
