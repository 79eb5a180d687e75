// The car controller a part of a vehicle's look follows (its nearest in the parents), found
// once and kept while it lives: the parts ask every frame, and the search up a model's
// hierarchy tests every component of every parent. A copied part finds its own car.
#pragma once

#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/physics/CarController.h"

class FollowedCar {
 public:
  FollowedCar() = default;
  FollowedCar(const FollowedCar&) {}
  FollowedCar& operator=(const FollowedCar&) = delete;

  // Null while the part stands on no car (a display model): then it looks again next time.
  const eng::CarController* of(const eng::Object& part) {
    if (const eng::CarController* car = car_.get()) return car;
    car_ = part.getInParent<eng::CarController>();
    return car_.get();
  }

 private:
  eng::Ref<eng::CarController> car_;
};
