// A loading animation that plays at its natural speed in real time, even while the game is
// paused, and hides its object two seconds (real time) after it is shown.
#pragma once

#include "platform/engine/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/Reflection.h"

class OnEnableKillThis : public eng::Component {
 public:
  void shown() override;
  void hidden() override;

  eng::Routine KillAfterDelay(float delay);

  static constexpr float kDelay = 2;
  static constexpr const char* kState = "loading";

  static void reflect(eng::TypeBuilder<OnEnableKillThis>& t);

 private:
  void playAt(float normalizedTime);

  eng::Ref<eng::Animator> childAnimator;
  float animationTime = 0;
  bool hidingItself_ = false;
};
