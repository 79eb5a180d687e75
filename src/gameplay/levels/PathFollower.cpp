#include "gameplay/levels/PathFollower.h"

#include <algorithm>
#include <cmath>

namespace levels {

namespace {

constexpr float kHoldBelow = 0.3f;  // m/s: slower than this with nothing to do means standing

float mean(const std::vector<float>& v, float fallback) {
  if (v.empty()) return fallback;
  float s = 0;
  for (float x : v) s += x;
  return s / static_cast<float>(v.size());
}

}  // namespace

PathFollower::PathFollower(std::vector<Vec2> path, const eng::VehicleSettings& vehicle, DrivingStyle style)
    : path_(std::move(path)), style_(style) {
  std::vector<float> steered, fixed;
  for (const eng::WheelSettings& w : vehicle.wheels) (w.steers ? steered : fixed).push_back(w.mount.z);
  frontAxle_ = mean(steered, vehicle.chassisSize.z / 4);
  rearAxle_ = mean(fixed, -vehicle.chassisSize.z / 4);
  wheelbase_ = std::max(1.0f, frontAxle_ - rearAxle_);
  maxSteer_ = vehicle.maxSteerAngle;
  highSpeedSteer_ = vehicle.highSpeedSteer;
  maxSpeed_ = vehicle.maxSpeed;
  style_.cruise = std::min(style_.cruise, 0.8f * vehicle.maxSpeed);

  cumulative_.assign(path_.size(), 0);
  for (size_t i = 1; i < path_.size(); ++i) cumulative_[i] = cumulative_[i - 1] + length2(path_[i] - path_[i - 1]);
  length_ = path_.empty() ? 0 : cumulative_.back();
  // A bend's speed from how sharply the path turns at each point over the length around it.
  cornerSpeed_.assign(path_.size(), style_.cruise);
  for (size_t i = 1; i + 1 < path_.size(); ++i) {
    const Vec2 a = path_[i] - path_[i - 1], b = path_[i + 1] - path_[i];
    const float turn = std::fabs(std::atan2(cross2(a, b), dot2(a, b)));
    const float span = (length2(a) + length2(b)) / 2;
    if (turn > 1e-3f && span > 1e-3f) cornerSpeed_[i] = std::min(style_.cruise, std::sqrt(style_.lateralAccel * span / turn));
  }
  if (!path_.empty()) cornerSpeed_.back() = style_.endSpeed;
}

float PathFollower::speedLimitAt(float along) const {
  if (along >= length_) return style_.endSpeed;
  float limit = style_.cruise;
  for (size_t i = 0; i < path_.size(); ++i) {
    const float d = cumulative_[i] - along;
    if (d < 0) continue;
    limit = std::min(limit, std::sqrt(cornerSpeed_[i] * cornerSpeed_[i] + 2 * style_.braking * d));
  }
  return limit;
}

void PathFollower::trackProgress(Vec2 rear) {
  float best = 1e30f, along = rearProgress_;
  for (size_t i = 1; i < path_.size(); ++i) {
    // Only near where it was, so a path that passes the same place twice is followed in order.
    if (cumulative_[i] < rearProgress_ - 10 || cumulative_[i - 1] > rearProgress_ + 40) continue;
    const Vec2 a = path_[i - 1], seg = path_[i] - a;
    const float l2 = dot2(seg, seg);
    const float t = l2 > 0 ? std::clamp(dot2(rear - a, seg) / l2, 0.0f, 1.0f) : 0;
    const float d = length2(rear - (a + seg * t));
    if (d < best) {
      best = d;
      along = cumulative_[i - 1] + t * std::sqrt(l2);
    }
  }
  if (best < 1e29f) {
    rearProgress_ = along;
    offPath_ = best;
  }
}

eng::CarInput PathFollower::steer(const VehicleState& state, float obstacleAhead) {
  eng::CarInput in;
  if (path_.size() < 2) {
    in.brake = 1;
    return in;
  }
  // The rear axle keeps to the path, as a bus driver keeps the back wheels in the lane; the
  // front overhang swings out in the bends.
  const Vec2 rear = state.position + state.forward * rearAxle_;
  trackProgress(rear);

  // Pure pursuit: the arc through the rear axle that meets the path a little ahead.
  const float v = state.speed;
  const float lookahead = std::clamp(0.8f * wheelbase_ + 0.5f * v, 5.0f, 15.0f);
  const float ahead = rearProgress_ + lookahead;
  Vec2 target;
  if (ahead <= length_) {
    target = pointAlong(path_, ahead);
  } else {
    const Vec2 last = normalized2(path_.back() - path_[path_.size() - 2]);
    target = path_.back() + last * (ahead - length_);
  }
  const Vec2 toTarget = target - rear;
  const float alpha = std::atan2(dot2(toTarget, rightOf(state.forward)), dot2(toTarget, state.forward));
  const float wheelAngle = std::atan2(2 * wheelbase_ * std::sin(alpha), length2(toTarget)) * eng::kRad2Deg;
  const float share = std::clamp(std::fabs(v) / maxSpeed_, 0.0f, 1.0f);
  const float steerable = maxSteer_ * (1 + (highSpeedSteer_ - 1) * share);
  in.steer = steerable > 0 ? std::clamp(wheelAngle / steerable, -1.0f, 1.0f) : 0;

  float wanted = speedLimitAt(progress());
  if (obstacleAhead >= 0) wanted = std::min(wanted, std::sqrt(std::max(0.0f, 2 * style_.braking * (obstacleAhead - 2))));
  const float error = wanted - v;
  if (wanted < kHoldBelow && v < 2 * kHoldBelow) {
    in.brake = 1;
  } else if (error > 0) {
    in.throttle = std::clamp(0.2f + 0.35f * error, 0.0f, 1.0f);
  } else if (error < -0.8f) {
    in.brake = std::clamp(-0.25f * error, 0.0f, 1.0f);
  }
  return in;
}

}  // namespace levels
