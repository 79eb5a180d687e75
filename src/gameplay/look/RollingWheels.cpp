#include "gameplay/look/RollingWheels.h"

#include <cmath>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"
#include "platform/physics/CarController.h"

namespace {
// fmod leaves a value already within a turn as it is, to the bit: no call for it.
float wrapDegrees(float a) { return std::fabs(a) < 360.0f ? a : std::fmod(a, 360.0f); }
}  // namespace

void RollingWheels::captureRest() {
  auto restOf = [](const std::vector<eng::Ref<eng::Object>>& list, std::vector<Rest>& out) {
    out.clear();
    for (const auto& w : list) out.push_back(w ? Rest{w->localPosition(), w->localRotation()} : Rest{});
  };
  restOf(wheels, rest_);
  restOf(trailerWheels, trailerRest_);
  posed_.assign(wheels.size(), {});
  trailerPosed_.assign(trailerWheels.size(), {});
  roll_.assign(wheels.size(), 0);
  captured_ = true;
}

namespace {
eng::FloatBits<7> localPoseOf(const eng::Object& o) {
  const eng::Vec3 p = o.localPosition();
  const eng::Quat q = o.localRotation();
  return eng::bitsOf(p.x, p.y, p.z, q.x, q.y, q.z, q.w);
}
}  // namespace

void RollingWheels::pose(eng::Object& wheel, const Rest& rest, Posed& last, float rollDegrees, float steerDegrees,
                         std::optional<float> hubY) {
  // A wheel that carries a physics body is posed every time, as physics sees each pose given.
  const eng::FloatBits<4> given = eng::bitsOf(rollDegrees, steerDegrees, hubY.value_or(0), hubY ? 1 : 0);
  if (last.valid && last.given == given && !wheel.movesWatched() && localPoseOf(wheel) == last.took) return;
  eng::Vec3 p = rest.position;
  if (hubY) p.y = *hubY;
  wheel.setLocalPosition(p);
  // Rolling forward turns the top of the wheel ahead: about +x; steering right is about +y.
  // The wheels of an axle share both angles, and a parked bus keeps them from frame to frame.
  const eng::Quat turn = turns_.get(eng::bitsOf(steerDegrees, rollDegrees), [&] {
    return steers_.get(eng::bitsOf(steerDegrees), [&] { return eng::Quat::angleAxis(steerDegrees, {0, 1, 0}); }) *
           rolls_.get(eng::bitsOf(rollDegrees), [&] { return eng::Quat::angleAxis(rollDegrees, {1, 0, 0}); });
  });
  wheel.setLocalRotation(turn * rest.rotation);
  last = {given, localPoseOf(wheel), true};
}

void RollingWheels::lateFrame() {
  // Lists changed from outside (a script) are taken as they stand now.
  if (!captured_ || rest_.size() != wheels.size() || trailerRest_.size() != trailerWheels.size()) captureRest();
  if (const eng::CarController* car = car_.of(object())) followCar(*car);
  else rollWithTransform();
}

void RollingWheels::followCar(const eng::CarController& car) {
  const float travelled = car.speed() * eng::gameTime().delta;
  const auto& settings = car.settings.wheels;
  float lastRadius = 0;
  for (size_t i = 0; i < wheels.size(); ++i) {
    if (i >= settings.size() || !wheels[i]) continue;
    const eng::WheelSettings& w = settings[i];
    lastRadius = w.radius;
    std::optional<float> hubY;
    if (auto spring = car.suspensionLength(static_cast<int>(i))) hubY = w.mount.y - *spring;
    roll(i, travelled / w.radius * eng::kRad2Deg, w.steers ? car.steerAngle() : 0, hubY);
  }
  if (lastRadius > 0) rollTrailer(travelled / lastRadius * eng::kRad2Deg);
}

void RollingWheels::rollWithTransform() {
  const eng::Vec3 at = object().position();
  const std::optional<eng::Vec3> before = std::exchange(last_.position, at);
  if (radius <= 0 || !before) return;  // a display model stands still
  const float degrees = eng::dot(at - *before, object().forward()) / radius * eng::kRad2Deg;
  for (size_t i = 0; i < wheels.size(); ++i)
    if (wheels[i]) roll(i, degrees, 0, std::nullopt);
  rollTrailer(degrees);
}

void RollingWheels::roll(size_t i, float degrees, float steerDegrees, std::optional<float> hubY) {
  roll_[i] = wrapDegrees(roll_[i] + degrees);
  pose(*wheels[i], rest_[i], posed_[i], roll_[i], steerDegrees, hubY);
  if (i == 0) rolled_ = roll_[0] < 0 ? roll_[0] + 360 : roll_[0];
}

void RollingWheels::rollTrailer(float degrees) {
  trailerRoll_ = wrapDegrees(trailerRoll_ + degrees);
  for (size_t i = 0; i < trailerWheels.size(); ++i)
    if (trailerWheels[i]) pose(*trailerWheels[i], trailerRest_[i], trailerPosed_[i], trailerRoll_, 0, std::nullopt);
}

ENG_REGISTER_TYPE(RollingWheels);

void RollingWheels::reflect(eng::TypeBuilder<RollingWheels>& t) {
  t.field("wheels", &RollingWheels::wheels)
      .field("trailerWheels", &RollingWheels::trailerWheels)
      .field("radius", &RollingWheels::radius)
      .readOnly<float>("rolledDegrees", [](const RollingWheels& r) { return r.rolledDegrees(); });
}
