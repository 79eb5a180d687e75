// Poses a vehicle's wheel objects from its car controller: each rolls by the distance the body
// covers, the steered ones turn by the steering angle, and each hangs at its spring's length
// below its mount while the physics vehicle exists (a parked bus keeps the last pose).
//
// Entry i of `wheels` shows the controller's wheel i; `trailerWheels` (an axle the physics
// leaves out, such as an articulated bus's rear one) only roll, at the last wheel's radius.
// On a vehicle without a controller (a traffic car, moved by its transform) every wheel rolls
// at `radius` by how far the object goes along its forward axis; with `radius` 0 they stand
// still, as a display model's do.
// A wheel object is authored at rest with its mesh's axle along its local x after its own
// rotation; that rest pose is kept and the motion put on top of it.
#pragma once

#include <optional>
#include <vector>

#include "gameplay/look/FollowedCar.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/RecentResults.h"
#include "platform/engine/Reflection.h"

namespace eng {
class CarController;
}

class RollingWheels : public eng::Component {
 public:
  std::vector<eng::Ref<eng::Object>> wheels;
  std::vector<eng::Ref<eng::Object>> trailerWheels;
  float radius = 0;  // of the wheels of a vehicle without a car controller

  void lateFrame() override;
  float rolledDegrees() const { return rolled_; }  // of the first wheel's radius, 0..360

  static void reflect(eng::TypeBuilder<RollingWheels>& t);

 private:
  struct Rest {
    eng::Vec3 position;
    eng::Quat rotation;
  };
  // Where the object stood in the last frame; a copy starts measuring afresh.
  struct LastPlace {
    LastPlace() = default;
    LastPlace(const LastPlace&) {}
    LastPlace& operator=(const LastPlace&) = delete;
    std::optional<eng::Vec3> position;
  };
  void captureRest();
  void followCar(const eng::CarController& car);
  void rollWithTransform();
  void roll(size_t wheel, float degrees, float steerDegrees, std::optional<float> hubY);
  void rollTrailer(float degrees);
  // What a wheel was last given and the local pose it took: a parked vehicle's wheels are
  // given the same every frame, and a wheel still standing as it was left needs no new pose.
  struct Posed {
    eng::FloatBits<4> given{};
    eng::FloatBits<7> took{};
    bool valid = false;
  };
  void pose(eng::Object& wheel, const Rest& rest, Posed& last, float rollDegrees, float steerDegrees,
            std::optional<float> hubY);

  FollowedCar car_;
  LastPlace last_;
  std::vector<Rest> rest_, trailerRest_;
  std::vector<Posed> posed_, trailerPosed_;
  eng::RecentQuats<eng::FloatBits<1>> steers_, rolls_;
  eng::RecentQuats<eng::FloatBits<2>> turns_;  // steer then roll
  std::vector<float> roll_;  // per wheel, degrees
  float trailerRoll_ = 0;
  float rolled_ = 0;
  bool captured_ = false;
};
