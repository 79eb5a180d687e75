// The cabin's steering wheel: turns about its own column (the object's local y axis) by
// `ratio` times the angle the car controller's steered wheels point, clockwise as the driver
// sees it when steering right.
#pragma once

#include <optional>

#include "gameplay/look/FollowedCar.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/RecentResults.h"
#include "platform/engine/Reflection.h"

class SteeringWheel : public eng::Component {
 public:
  float ratio = 4;

  void lateFrame() override;

  static void reflect(eng::TypeBuilder<SteeringWheel>& t);

 private:
  FollowedCar car_;
  std::optional<eng::Quat> rest_;
  eng::RecentQuats<eng::FloatBits<1>> turns_;  // held straight or at one lock most of a drive
};
