/*
 * Builds and multiplies the renderer's transforms. Each builder starts from the identity a new
 * Mat4 holds and sets only the entries that differ. Vectors are columns, so in a product the
 * right-hand matrix acts first.
 */
#include "platform/frontend/Mat4.h"

#include <cmath>

namespace eng {

Mat4 Mat4::translation(Vec3 t) {
  Mat4 r;
  r.at(0, 3) = t.x;
  r.at(1, 3) = t.y;
  r.at(2, 3) = t.z;
  return r;
}

Mat4 Mat4::rotation(Quat q) {
  // Columns are the rotated unit axes.
  const Vec3 cols[3] = {q * Vec3{1, 0, 0}, q * Vec3{0, 1, 0}, q * Vec3{0, 0, 1}};
  Mat4 r;
  for (int c = 0; c < 3; ++c) {
    r.at(0, c) = cols[c].x;
    r.at(1, c) = cols[c].y;
    r.at(2, c) = cols[c].z;
  }
  return r;
}

Mat4 Mat4::scale(Vec3 s) {
  Mat4 r;
  r.at(0, 0) = s.x;
  r.at(1, 1) = s.y;
  r.at(2, 2) = s.z;
  return r;
}

// Equals translation × rotation × scale without the two products: scaling on the right multiplies
// whole columns, and the translation goes in last, so it is not scaled.
Mat4 Mat4::trs(Vec3 t, Quat q, Vec3 s) {
  Mat4 r = rotation(q);
  const float sc[3] = {s.x, s.y, s.z};
  for (int c = 0; c < 3; ++c)
    for (int row = 0; row < 3; ++row) r.at(row, c) *= sc[c];
  r.at(0, 3) = t.x;
  r.at(1, 3) = t.y;
  r.at(2, 3) = t.z;
  return r;
}

// The -1 puts -z into w, which GL divides by. With near 1 and far 3, m[10] is -2 and m[14] is -3:
// z = -1 gives -1 / 1 = -1, and z = -3 gives 3 / 3 = 1.
Mat4 Mat4::perspective(float fovYDegrees, float aspect, float nearClip, float farClip) {
  const float f = 1.0f / std::tan(fovYDegrees * kDeg2Rad * 0.5f);
  Mat4 r;
  r.m[0] = f / aspect;
  r.m[5] = f;
  r.m[10] = (farClip + nearClip) / (nearClip - farClip);
  r.m[11] = -1;
  r.m[14] = 2 * farClip * nearClip / (nearClip - farClip);
  r.m[15] = 0;
  return r;
}

// No divide here, as w stays 1. With near 1 and far 3, z = -1 maps to -1 and z = -3 to 1.
Mat4 Mat4::orthographic(float halfWidth, float halfHeight, float nearClip, float farClip) {
  Mat4 r;
  r.m[0] = 1 / halfWidth;
  r.m[5] = 1 / halfHeight;
  r.m[10] = -2 / (farClip - nearClip);
  r.m[14] = -(farClip + nearClip) / (farClip - nearClip);
  return r;
}

Mat4 Mat4::view(Vec3 position, Quat rotation) {
  // World to the camera's own axes, then z flipped: the engine looks along +z, GL along -z.
  Mat4 inv = Mat4::rotation(rotation.inverse()) * Mat4::translation(-position);
  // Negates the whole third row, translation included, so a point 5 ahead of the camera ends at z
  // = -5.
  for (int c = 0; c < 4; ++c) inv.at(2, c) = -inv.at(2, c);
  return inv;
}

Mat4 Mat4::operator*(const Mat4& o) const {
  Mat4 r;
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += at(row, k) * o.at(k, c);
      r.at(row, c) = s;
    }
  return r;
}

// Ignores the fourth row and does not divide by w, so it does not suit perspective matrices.
Vec3 Mat4::transformPoint(Vec3 p) const {
  return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
          at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
          at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
}

// Leaves out the translation, as directions have no position. The length changes with any scale in
// the matrix.
Vec3 Mat4::transformVector(Vec3 v) const {
  return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z, at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z,
          at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z};
}

}  // namespace eng
