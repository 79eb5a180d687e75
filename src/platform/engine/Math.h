// Small value types shared by the engine and the game: vectors, quaternions, colours.
// Angles at the interface are degrees; rotations are stored as unit quaternions.
#pragma once

#include <cmath>

namespace eng {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  // Compares exactly, with no tolerance.
  constexpr bool operator==(const Vec2&) const = default;
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  constexpr Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  constexpr bool operator==(const Vec3&) const = default;
  float length() const { return std::sqrt(x * x + y * y + z * z); }
  Vec3 normalized() const {
    float l = length();
    // A vector too short to have a direction gives zero instead of a division by almost nothing;
    // lookRotation tests for that result.
    return l > 1e-12f ? *this / l : Vec3{};
  }
  static constexpr Vec3 scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
};

constexpr float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// The order matters: y cross z is +x, and z cross y is -x.
constexpr Vec3 cross(Vec3 a, Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float distance(Vec3 a, Vec3 b) { return (a - b).length(); }
inline bool isFinite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

struct Quat {
  // The default is the identity rotation.
  float x = 0, y = 0, z = 0, w = 1;
  constexpr Quat() = default;
  constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  // The axis may have any length, as it is normalised first.
  static Quat angleAxis(float degrees, Vec3 axis);
  // Rotation by z, then x, then y (yaw applied last), angles in degrees.
  static Quat euler(Vec3 degrees);
  // Gives the identity when forward is nearly zero. When up is parallel to forward, the z axis
  // stands in for up.
  static Quat lookRotation(Vec3 forward, Vec3 up = {0, 1, 0});
  // Expects unit quaternions and does not clamp t. Nearly equal rotations are blended linearly and
  // normalised, because the sine it would divide by approaches zero.
  static Quat slerp(Quat a, Quat b, float t);  // shortest way

  // A pitch of -90 reads as 270. With the pitch at about 90 degrees up or down, z is 0 and y
  // carries the whole turn.
  Vec3 toEuler() const;  // degrees, each in [0, 360)
  float yawDegrees() const;  // toEuler().y alone, for what turns only about the vertical
  // This is the conjugate, which is the inverse only for a unit quaternion.
  Quat inverse() const { return {-x, -y, -z, w}; }
  Quat normalized() const {
    float l = std::sqrt(x * x + y * y + z * z + w * w);
    if (l < 1e-12f) return {};
    return {x / l, y / l, z / l, w / l};
  }
  // Inline: the look and camera hooks compose and apply rotations every frame.
  Quat operator*(Quat o) const {
    // a * b turns by b first, then by a.
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
  }
  // Needs a unit quaternion. For 90 degrees about y, u is (0, 0.707, 0) and w is 0.707; v = (0, 0,
  // 1) gives t = (1.414, 0, 0), and the sum (0, 0, 1) + (1, 0, 0) + (0, 0, -1) is (1, 0, 0).
  Vec3 operator*(Vec3 v) const {
    Vec3 u{x, y, z};
    Vec3 t = cross(u, v) * 2.0f;
    return v + t * w + cross(u, t);
  }
  // q and -q compare unequal though they are the same rotation; angleBetween gives 0 for them.
  bool operator==(const Quat&) const = default;
};

float angleBetween(Quat a, Quat b);  // degrees, 0 to 180

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Color&) const = default;
};

// t is not clamped: from 2 to 6, 0.25 gives 3 and 1.5 gives 8.
template <typename T>
constexpr T lerp(T a, T b, float t) {
  return a + (b - a) * t;
}
// Color has no arithmetic operators, so the template cannot serve it.
inline Color lerp(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace eng
