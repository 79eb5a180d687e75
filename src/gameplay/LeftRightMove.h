// Swinging obstacle: its rotation (Euler angles, degrees) oscillates about the one it starts with.
#pragma once

#include "gameplay/Oscillator.h"

class LeftRightMove : public Oscillator {
 public:
  void firstFrame() override;
  void physicsStep() override;
  static void reflect(eng::TypeBuilder<LeftRightMove>& t);
};
