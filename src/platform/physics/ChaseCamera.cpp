/*
 * Each late frame works out where the camera should be from the target's pose and speed, eases
 * yaw, height and pull-back towards it separately, and then sets the object's pose. The eased
 * values stay in yaw_, y_ and pulled_ from frame to frame, while a shake is added to the final
 * points only and so never disturbs them. Trigonometry and exponentials go through small caches
 * keyed by the bits of their inputs, so each cached function must depend on nothing outside its
 * key.
 */
#include "platform/physics/ChaseCamera.h"

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"
#include "platform/physics/CarController.h"

namespace eng {

namespace {
// Shortest signed turn from a to b, in degrees.
float deltaAngle(float a, float b) {
  const float turn = b - a;
  // From 350 to 10 the plain turn is -340, which the steps below make 20, the short way round.
  float d = std::fabs(turn) < 360.0f ? turn : std::fmod(turn, 360.0f);  // fmod would keep it as it is
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return d;
}
}  // namespace

// Share of the remaining way covered in dt with a damping rate (frame-rate independent); frames
// of one length ask the same of each rate every time.
float ChaseCamera::Easing::of(float rate, float dt) {
  // A rate of 3 and a frame of 0.02 s give about 0.058. For a positive rate the share stays below
  // 1 even in a long frame, so the easing does not overshoot.
  return kept.get(bitsOf(rate, dt), [&] { return 1 - std::exp(-rate * dt); });
}

Object* ChaseCamera::followed() const {
  if (Object* t = target.get()) return t;
  CarController* car = CarController::active();
  return car ? &car->object() : nullptr;
}

void ChaseCamera::lookUp(const Object& t) {
  if (looked_.object == &t && looked_.shape == Object::sceneShapeStamp()) return;
  looked_ = {&t, Object::sceneShapeStamp(), t.get<ChaseCameraTuning>(), t.get<CarController>()};
}

ChaseFraming ChaseCamera::framing() const {
  if (looked_.tuning) return looked_.tuning->framing();
  return {distance, height, lookHeight, lookAhead, pullBack, maxPullBack};
}

void ChaseCamera::lateFrame() {
  Object* t = followed();
  if (!t) return;
  lookUp(*t);
  const ChaseFraming f = framing();
  const float dt = Engine::current().time().delta;
  const Vec3 at = t->position();
  const Quat turned = t->rotation();
  const float wantedYaw = yaws_.get(bitsOf(turned.x, turned.y, turned.z, turned.w), [&] { return turned.yawDegrees(); });
  const float wantedY = at.y + f.height;
  const CarController* car = looked_.car;
  // At 0.15 per m/s, 10 m/s draws the camera back 1.5 m, and a limit of 3 is reached at 20.
  // Reversing counts too.
  const float wantedPull = std::fmin(f.maxPullBack, f.pullBack * std::fabs(car ? car->speed() : 0.0f));
  if (!placed_) {
    yaw_ = wantedYaw;
    y_ = wantedY;
    pulled_ = wantedPull;
    placed_ = true;
  } else {
    // yaw_ is not wrapped and may grow past 360; deltaAngle() takes whole turns out of the
    // difference.
    yaw_ += deltaAngle(yaw_, wantedYaw) * turning_.of(rotationDamping, dt);
    y_ += (wantedY - y_) * rising_.of(heightDamping, dt);
    pulled_ += (wantedPull - pulled_) * pulling_.of(pullBackDamping, dt);
  }
  const Quat heading = headings_.get(bitsOf(yaw_), [&] { return Quat::euler({0, yaw_, 0}); });
  Vec3 p = at + heading * Vec3{sidewaysOffset, 0, -(f.distance + pulled_)};
  // Replaces the target's own height, which came in with `at`, by the eased one.
  p.y = y_;
  Vec3 look = at + heading * Vec3{0, f.lookHeight, f.lookAhead};
  if (shakeLeft_ > 0) {
    // Two unrelated wobbles, fading out: the view jolts rather than sways.
    const float k = shakeMetres_ * shakeLeft_ / shakeSeconds_;
    const float t = shakeLeft_ * 40;
    const Vec3 jolt{k * std::sin(t * 1.7f), k * std::sin(t * 2.3f + 1), 0};
    p = p + heading * jolt;
    // The looked-at point moves half as far as the camera, so the view both shifts and turns.
    look = look + heading * jolt * 0.5f;
    shakeLeft_ = std::fmax(0.0f, shakeLeft_ - dt);
  }
  const Vec3 view = look - p;
  object().setPose(p, views_.get(bitsOf(view.x, view.y, view.z), [&] { return Quat::lookRotation(view); }));
}

void ChaseCamera::shake(float metres, float seconds) {
  // Written as negations so that NaN is refused too. This also keeps shakeSeconds_, a divisor,
  // above 0 during a shake.
  if (!(seconds > 0) || !(metres > 0)) return;
  // The running shake is judged by what is left of it: one of 0.4 m at half time counts as 0.2, so
  // 0.3 replaces it and 0.1 is ignored.
  const float now = shakeLeft_ > 0 ? shakeMetres_ * shakeLeft_ / shakeSeconds_ : 0;
  if (metres < now) return;
  shakeMetres_ = metres;
  shakeSeconds_ = shakeLeft_ = seconds;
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
      .field("sidewaysOffset", &ChaseCamera::sidewaysOffset)
      .readOnly<bool>("shaking", [](const ChaseCamera& c) { return c.shaking(); })
      .op("shake", &ChaseCamera::shake);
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
