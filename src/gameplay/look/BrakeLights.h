// Lamps that light up while their vehicle brakes: every mesh on this object shows `litColor`
// while the brake pedal or the handbrake is applied or the vehicle stands parked (frozen at a
// stop), and its authored colour otherwise.
#pragma once

#include <vector>

#include "gameplay/look/FollowedCar.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Reflection.h"

class BrakeLights : public eng::Component {
 public:
  eng::Color litColor{1, 0.15f, 0.1f, 1};

  void lateFrame() override;
  bool lit() const { return lit_; }

  static void reflect(eng::TypeBuilder<BrakeLights>& t);

 private:
  FollowedCar car_;
  std::vector<eng::Color> unlit_;
  bool captured_ = false;
  bool lit_ = false;
};
