// Column-major 4×4 matrices for the renderer, laid out as OpenGL expects them.
#pragma once

#include "platform/engine/Math.h"

namespace eng {

struct Mat4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  float& at(int row, int col) { return m[col * 4 + row]; }
  float at(int row, int col) const { return m[col * 4 + row]; }

  static Mat4 translation(Vec3 t);
  static Mat4 rotation(Quat q);
  static Mat4 scale(Vec3 s);
  static Mat4 trs(Vec3 t, Quat q, Vec3 s);
  // GL's projection of a view space that looks down -z.
  static Mat4 perspective(float fovYDegrees, float aspect, float nearClip, float farClip);
  // GL's projection of the box -halfWidth..halfWidth, -halfHeight..halfHeight, and depths
  // nearClip..farClip down -z.
  static Mat4 orthographic(float halfWidth, float halfHeight, float nearClip, float farClip);
  // The inverse of a camera's pose (rotation and position only), with z flipped: the engine's
  // cameras look along +z, GL's view space along -z.
  static Mat4 view(Vec3 position, Quat rotation);

  Mat4 operator*(const Mat4& o) const;
  Vec3 transformPoint(Vec3 p) const;
  Vec3 transformVector(Vec3 v) const;
};

}  // namespace eng
