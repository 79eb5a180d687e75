// A 2D affine transform: how an interface element's own frame maps to its parent's or to the
// screen. x' = a·x + c·y + tx, y' = b·x + d·y + ty.
#pragma once

#include <optional>

#include "platform/engine/Math.h"

namespace eng {

struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Affine2 translation(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
  static Affine2 scaling(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
  // Columns: where the unit x and y axes go, then the origin.
  static Affine2 fromAxes(Vec2 xAxis, Vec2 yAxis, Vec2 origin) {
    return {xAxis.x, xAxis.y, yAxis.x, yAxis.y, origin.x, origin.y};
  }

  Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Affine2 operator*(const Affine2& o) const {  // this after o
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
            a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  float determinant() const { return a * d - b * c; }
  // Nothing when the transform squashes everything onto a line or a point (a zero scale).
  std::optional<Affine2> inverse() const {
    float det = determinant();
    if (!(std::fabs(det) > 1e-12f)) return std::nullopt;
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return Affine2{ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }
};

}  // namespace eng
