#include "gameplay/look/SteeringWheel.h"

#include "platform/engine/Object.h"
#include "platform/physics/CarController.h"

void SteeringWheel::lateFrame() {
  if (!rest_) rest_ = object().localRotation();
  const eng::CarController* car = car_.of(object());
  if (!car) return;
  // The column's y axis points at the driver; a positive turn about it shows clockwise from the
  // seat, as a positive yaw turns the nose to the right.
  const float turn = car->steerAngle() * ratio;
  object().setLocalRotation(*rest_ * turns_.get(eng::bitsOf(turn), [&] { return eng::Quat::angleAxis(turn, {0, 1, 0}); }));
}

ENG_REGISTER_TYPE(SteeringWheel);

void SteeringWheel::reflect(eng::TypeBuilder<SteeringWheel>& t) { t.field("ratio", &SteeringWheel::ratio); }
