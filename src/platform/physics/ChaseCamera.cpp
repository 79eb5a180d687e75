#include "platform/physics/ChaseCamera.h"

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"
#include "platform/physics/CarController.h"

namespace eng {

namespace {
// Shortest signed turn from a to b, in degrees.
float deltaAngle(float a, float b) {
  float d = std::fmod(b - a, 360.0f);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return d;
}
// Share of the remaining way covered in dt with a damping rate (frame-rate independent).
float easing(float rate, float dt) { return 1 - std::exp(-rate * dt); }
}  // namespace

Object* ChaseCamera::followed() const {
  if (Object* t = target.get()) return t;
  CarController* car = CarController::active();
  return car ? &car->object() : nullptr;
}

ChaseFraming ChaseCamera::framingFor(const Object& t) const {
  if (const auto* tuning = t.get<ChaseCameraTuning>()) return tuning->framing();
  return {distance, height, lookHeight, lookAhead, pullBack, maxPullBack};
}

void ChaseCamera::lateFrame() {
  Object* t = followed();
  if (!t) return;
  const ChaseFraming f = framingFor(*t);
  const float dt = Engine::current().time().delta;
  const Vec3 at = t->position();
  const float wantedYaw = t->euler().y;
  const float wantedY = at.y + f.height;
  const CarController* car = t->get<CarController>();
  const float wantedPull = std::fmin(f.maxPullBack, f.pullBack * std::fabs(car ? car->speed() : 0.0f));
  if (!placed_) {
    yaw_ = wantedYaw;
    y_ = wantedY;
    pulled_ = wantedPull;
    placed_ = true;
  } else {
    yaw_ += deltaAngle(yaw_, wantedYaw) * easing(rotationDamping, dt);
    y_ += (wantedY - y_) * easing(heightDamping, dt);
    pulled_ += (wantedPull - pulled_) * easing(pullBackDamping, dt);
  }
  const Quat heading = Quat::euler({0, yaw_, 0});
  Vec3 p = at + heading * Vec3{sidewaysOffset, 0, -(f.distance + pulled_)};
  p.y = y_;
  const Vec3 look = at + heading * Vec3{0, f.lookHeight, f.lookAhead};
  object().setPose(p, Quat::lookRotation(look - p));
}

ENG_REGISTER_TYPE(ChaseCamera);

void ChaseCamera::reflect(TypeBuilder<ChaseCamera>& t) {
  t.field("target", &ChaseCamera::target)
      .field("distance", &ChaseCamera::distance)
      .field("height", &ChaseCamera::height)
      .field("lookHeight", &ChaseCamera::lookHeight)
      .field("lookAhead", &ChaseCamera::lookAhead)
      .field("pullBack", &ChaseCamera::pullBack)
      .field("maxPullBack", &ChaseCamera::maxPullBack)
      .field("pullBackDamping", &ChaseCamera::pullBackDamping)
      .field("rotationDamping", &ChaseCamera::rotationDamping)
      .field("heightDamping", &ChaseCamera::heightDamping)
      .field("sidewaysOffset", &ChaseCamera::sidewaysOffset);
}

ENG_REGISTER_TYPE(ChaseCameraTuning);

void ChaseCameraTuning::reflect(TypeBuilder<ChaseCameraTuning>& t) {
  t.field("distance", &ChaseCameraTuning::distance)
      .field("height", &ChaseCameraTuning::height)
      .field("lookHeight", &ChaseCameraTuning::lookHeight)
      .field("lookAhead", &ChaseCameraTuning::lookAhead)
      .field("pullBack", &ChaseCameraTuning::pullBack)
      .field("maxPullBack", &ChaseCameraTuning::maxPullBack);
}

}  // namespace eng
