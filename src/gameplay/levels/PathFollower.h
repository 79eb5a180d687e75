// Driving a vehicle along a path as a steady driver would: pure-pursuit steering about the
// rear axle, and a speed that is never more than the vehicle can shed before the next bend,
// the next obstacle or the end of the path.
#pragma once

#include <vector>

#include "gameplay/levels/PlaneGeometry.h"
#include "platform/physics/CarInput.h"
#include "platform/physics/VehicleSettings.h"

namespace levels {

struct DrivingStyle {
  float cruise = 11;        // m/s on a clear straight
  float lateralAccel = 1.6f;  // m/s^2 in bends
  float braking = 2.0f;     // m/s^2, planned deceleration
  float endSpeed = 0;       // m/s at the end of the path
};

// Where the vehicle is and how it moves, in ground-plane terms.
struct VehicleState {
  Vec2 position;     // of the object's origin
  Vec2 forward;      // unit
  float speed = 0;   // m/s along forward
};

class PathFollower {
 public:
  PathFollower() = default;
  PathFollower(std::vector<Vec2> path, const eng::VehicleSettings& vehicle, DrivingStyle style);

  // The inputs for this moment. `obstacleAhead` is the distance along the path to the nearest
  // thing in the way (or a negative number when the way is clear).
  eng::CarInput steer(const VehicleState& state, float obstacleAhead);

  const std::vector<Vec2>& path() const { return path_; }
  float length() const { return length_; }
  // Metres along the path of the front axle (the rear axle's place plus the wheelbase).
  float progress() const { return rearProgress_ + wheelbase_; }
  float remaining() const { return length_ - progress(); }
  float offPath() const { return offPath_; }  // metres from the path, of the rear axle
  // The highest speed at `along` metres that still lets the vehicle slow to every later limit.
  float speedLimitAt(float along) const;

 private:
  void trackProgress(Vec2 rear);

  std::vector<Vec2> path_;
  std::vector<float> cumulative_;   // metres along the path at each point
  std::vector<float> cornerSpeed_;  // m/s allowed at each point
  float length_ = 0;
  float rearProgress_ = 0;
  float offPath_ = 0;
  float wheelbase_ = 4;
  float frontAxle_ = 2, rearAxle_ = -2;  // z of the axles in the vehicle's frame
  float maxSteer_ = 35, highSpeedSteer_ = 1, maxSpeed_ = 20;
  DrivingStyle style_;
};

}  // namespace levels
