// Sliding obstacle: its local position oscillates about the one it starts with.
#pragma once

#include "gameplay/Oscillator.h"

class leftRightMove2 : public Oscillator {
 public:
  void firstFrame() override;
  void physicsStep() override;
  static void reflect(eng::TypeBuilder<leftRightMove2>& t);
};
