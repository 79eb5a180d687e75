#include "platform/engine/Math.h"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace eng {

Quat Quat::angleAxis(float degrees, Vec3 axis) {
  Vec3 n = axis.normalized();
  float h = degrees * kDeg2Rad * 0.5f;
  float s = std::sin(h);
  return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quat Quat::euler(Vec3 d) {
  // A turn by +0 about a unit axis comes out as exactly the identity, so its sine and cosine
  // are skipped without changing a bit (-0 is not skipped: its turn carries signed zeros).
  const auto turn = [](float degrees, Vec3 axis) {
    return std::bit_cast<uint32_t>(degrees) == 0 ? Quat{} : angleAxis(degrees, axis);
  };
  // Z first, then X, then Y: q = qy * qx * qz.
  return turn(d.y, {0, 1, 0}) * turn(d.x, {1, 0, 0}) * turn(d.z, {0, 0, 1});
}

Quat Quat::lookRotation(Vec3 forward, Vec3 up) {
  Vec3 f = forward.normalized();
  if (f.length() < 1e-6f) return {};
  Vec3 r = cross(up, f).normalized();
  if (r.length() < 1e-6f) r = cross({0, 0, 1}, f).normalized();
  Vec3 u = cross(f, r);
  // Rows of the rotation matrix with columns r, u, f.
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  float tr = m00 + m11 + m22;
  Quat q;
  if (tr > 0) {
    float s = std::sqrt(tr + 1.0f) * 2;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.normalized();
}

Quat Quat::slerp(Quat a, Quat b, float t) {
  float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  if (d < 0) {  // take the short way round
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  if (d > 0.9995f) {
    Quat r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    return r.normalized();
  }
  float th = std::acos(std::clamp(d, -1.0f, 1.0f));
  float s = std::sin(th);
  float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
  return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

namespace {
float wrap360(float a) {
  a = std::fmod(a, 360.0f);
  if (a < 0) a += 360.0f;
  if (a >= 360.0f - 1e-4f && a < 360.0f) a = 0;  // keep tiny negatives from reading as 359.9999
  return a;
}

// Inverse of euler(): q = qy * qx * qz. The pitch's sine decides the gimbal lock, in which all
// yaw goes into y; toEuler() and yawDegrees() share these steps, so their y agree to the bit.
struct Tilt {
  Quat q;  // normalised
  float sinx;
  bool locked;
};

Tilt tiltOf(const Quat& self) {
  Quat q = self.normalized();
  float sinx = 2 * (q.w * q.x - q.y * q.z);
  sinx = std::clamp(sinx, -1.0f, 1.0f);
  return {q, sinx, std::fabs(sinx) > 0.99999f};
}

float yawOf(const Tilt& t) {
  const Quat& q = t.q;
  if (t.locked) return std::atan2(-2 * (q.x * q.z - q.w * q.y), 1 - 2 * (q.y * q.y + q.z * q.z)) * kRad2Deg;
  return std::atan2(2 * (q.x * q.z + q.w * q.y), 1 - 2 * (q.x * q.x + q.y * q.y)) * kRad2Deg;
}
}  // namespace

Vec3 Quat::toEuler() const {
  const Tilt t = tiltOf(*this);
  const Quat& q = t.q;
  const float ey = yawOf(t);
  float ex, ez;
  if (t.locked) {
    ex = std::copysign(90.0f, t.sinx);
    ez = 0;
  } else {
    ex = std::asin(t.sinx) * kRad2Deg;
    ez = std::atan2(2 * (q.x * q.y + q.w * q.z), 1 - 2 * (q.x * q.x + q.z * q.z)) * kRad2Deg;
  }
  return {wrap360(ex), wrap360(ey), wrap360(ez)};
}

float Quat::yawDegrees() const { return wrap360(yawOf(tiltOf(*this))); }

float angleBetween(Quat a, Quat b) {
  float d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
  return 2.0f * std::acos(std::min(d, 1.0f)) * kRad2Deg;
}

}  // namespace eng
