// A passenger's walk cycle: while its animator's "isWalking" is on, the legs and arms swing
// about their hips and shoulders (opposite arm to leg) and the body bobs once a step; off,
// the limbs settle back to rest. Only limbs move: the passenger's own transform, which the
// stops' walking moves drive, is left alone.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Reflection.h"

class PassengerWalk : public eng::Component {
 public:
  eng::Ref<eng::Object> legLeft, legRight, armLeft, armRight;
  eng::Ref<eng::Object> body;  // lifted at every step
  float legSwing = 30;      // degrees each way
  float armSwing = 24;
  float stridesPerSecond = 1.6f;  // full cycles: two steps each
  float bob = 0.04f;        // metres at the top of a step

  // How far into the cycle the limbs are (radians) and how much of the swing shows (0 at rest).
  float phase() const { return phase_; }
  float amount() const { return amount_; }

  void firstFrame() override;
  void frame() override;

  static void reflect(eng::TypeBuilder<PassengerWalk>& t);

 private:
  bool walking() const;
  void pose();

  float phase_ = 0;
  float amount_ = 0;
  float bodyRest_ = 0;
};
