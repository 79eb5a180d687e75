// Conversions between the engine's value types and Bullet's. Both use the same axes (x right,
// y up, z forward) and the same quaternion layout, so these are plain copies.
#pragma once

#include <LinearMath/btTransform.h>

#include <cstring>

#include "platform/engine/Math.h"

namespace eng {

inline btVector3 toBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion toBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline btTransform toBt(Vec3 p, Quat q) { return btTransform(toBt(q), toBt(p)); }
inline Vec3 fromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quat fromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

inline bool isFinite(Quat q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// The same pose to the bit: x, y and z of each row and of the origin (Bullet leaves the fourth
// float of a vector as it happens to be).
inline bool samePoseBits(const btTransform& a, const btTransform& b) {
  auto same = [](const btVector3& u, const btVector3& v) { return std::memcmp(&u, &v, 3 * sizeof(btScalar)) == 0; };
  for (int r = 0; r < 3; ++r)
    if (!same(a.getBasis()[r], b.getBasis()[r])) return false;
  return same(a.getOrigin(), b.getOrigin());
}

}  // namespace eng
