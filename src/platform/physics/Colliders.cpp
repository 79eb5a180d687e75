/*
 * Turns each collider's authored fields and its object's scale into a Bullet shape. Every
 * makeShape checks the fields as well as the scaled result and gives the caller ownership of the
 * new shape; on refusal it returns null and fills `why`, which it leaves alone on success.
 * `center` is not applied here, so placing the shape is up to the caller. Showing or hiding a
 * collider just passes it to PhysicsWorld, and the reflect functions name the fields for
 * reflection.
 */
#include "platform/physics/Colliders.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/Object.h"
#include "platform/engine/Value.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsWorld.h"

namespace eng {

namespace {

Vec3 absolute(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
// The finiteness test is there for infinity; NaN would fail the comparison anyway.
bool positive(float v) { return std::isfinite(v) && v > 0; }
bool positive(Vec3 v) { return positive(v.x) && positive(v.y) && positive(v.z); }
std::string text(Vec3 v) { return "(" + Value(v).toString() + ")"; }
std::string text(float v) { return Value(v).toString(); }

// Bullet keeps a collision margin inside boxes; a thin box needs a thinner one.
constexpr float kDefaultMargin = 0.04f;

// True when the points span a volume: some three make a triangle and some fourth lies off it.
bool spansVolume(const std::vector<Vec3>& pts) {
  const float eps = 1e-6f;
  for (size_t i = 1; i < pts.size(); ++i)
    for (size_t j = i + 1; j < pts.size(); ++j) {
      // Its length is twice the triangle's area: near zero when a point repeats pts[0] or the
      // three share a line. Such a triple defines no plane and is passed over.
      Vec3 n = cross(pts[i] - pts[0], pts[j] - pts[0]);
      if (n.length() < eps) continue;
      n = n.normalized();
      for (const Vec3& p : pts)
        if (std::fabs(dot(p - pts[0], n)) > eps) return true;
      // One real triangle settles it: with every point within eps of its plane, another triple
      // would only find the same plane again.
      return false;
    }
  return false;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Collider

void Collider::shown() { PhysicsWorld::of().colliderShown(*this); }
void Collider::hidden() { PhysicsWorld::of().colliderHidden(*this); }

std::string Collider::describe() const {
  const TypeInfo* t = Reflection::of(*this);
  return (t ? t->name : std::string("Collider")) + " on " + object().path();
}

// ---------------------------------------------------------------------------------------------
// Shapes

std::unique_ptr<btCollisionShape> BoxCollider::makeShape(Vec3 scale, std::string& why) const {
  // Mirroring leaves a box unchanged, so only the magnitude of a negative scale counts.
  Vec3 half = Vec3::scale(size, absolute(scale)) * 0.5f;
  if (!positive(size)) {
    why = "size " + text(size) + " must be positive on every axis";
    return nullptr;
  }
  if (!positive(half)) {
    // Size (1, 1, 1) at scale (1, 0, 1) blames the scale. A size so tiny that halving alone rounds
    // it to zero is blamed itself.
    why = positive(size * 0.5f) ? "its object's scale " + text(scale) + " flattens it"
                                : "size " + text(size) + " is too thin to collide with";
    return nullptr;
  }
  auto box = std::make_unique<btBoxShape>(toBt(half));
  // The thinnest axis decides: a half extent of 0.05 gets a margin of 0.01, and from 0.2 up the
  // default 0.04 holds.
  box->setMargin(std::min(kDefaultMargin, 0.2f * std::min({half.x, half.y, half.z})));
  return box;
}

std::unique_ptr<btCollisionShape> SphereCollider::makeShape(Vec3 scale, std::string& why) const {
  Vec3 s = absolute(scale);
  // The shape stays round under uneven scale by taking the largest axis: radius 0.5 at scale (1,
  // -3, 2) gives 1.5.
  float r = radius * std::max({s.x, s.y, s.z});
  if (!positive(radius)) {
    why = "radius " + text(radius) + " must be positive";
    return nullptr;
  }
  if (!positive(r)) {
    why = "its object's scale " + text(scale) + " shrinks it to nothing";
    return nullptr;
  }
  return std::make_unique<btSphereShape>(r);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::makeShape(Vec3 scale, std::string& why) const {
  if (!positive(radius)) {
    why = "radius " + text(radius) + " must be positive";
    return nullptr;
  }
  if (!std::isfinite(height) || height < 0) {
    why = "height " + text(height) + " must be zero or positive";
    return nullptr;
  }
  // Must come before the lookups below, which use direction as an array index.
  if (direction < 0 || direction > 2) {
    why = "direction " + std::to_string(direction) + " must be 0 (x), 1 (y) or 2 (z)";
    return nullptr;
  }
  Vec3 s = absolute(scale);
  const float axis[3] = {s.x, s.y, s.z};
  // The two axes other than the capsule's own; the larger one sets the radius so that the caps
  // stay round.
  float across = std::max(axis[(direction + 1) % 3], axis[(direction + 2) % 3]);
  float r = radius * across;
  float h = height * axis[direction];
  // A scaled height of zero is accepted, since the caps alone still make a sphere.
  if (!positive(r) || !std::isfinite(h)) {
    why = "its object's scale " + text(scale) + " shrinks it to nothing";
    return nullptr;
  }
  // Bullet's capsule height leaves out the caps. Radius 0.5 and height 2 give a cylinder of 1; at
  // scale (2, 1, 1) along y the radius becomes 1 and the cylinder 0, a plain sphere.
  float cylinder = std::max(0.0f, h - 2 * r);
  switch (direction) {
    case 0: return std::make_unique<btCapsuleShapeX>(r, cylinder);
    case 2: return std::make_unique<btCapsuleShapeZ>(r, cylinder);
    default: return std::make_unique<btCapsuleShape>(r, cylinder);
  }
}

std::unique_ptr<btCollisionShape> ConvexHullCollider::makeShape(Vec3 scale, std::string& why) const {
  if (points.size() < 4) {
    why = std::to_string(points.size()) + " points cannot enclose a volume (at least 4 needed)";
    return nullptr;
  }
  std::vector<Vec3> scaled;
  scaled.reserve(points.size());
  for (const Vec3& p : points) {
    if (!isFinite(p)) {
      why = "point " + text(p) + " is not a finite number";
      return nullptr;
    }
    // The sign of the scale is kept here, because a mirrored hull is a different shape.
    scaled.push_back(Vec3::scale(p, scale));
  }
  // Tested after scaling, so a solid cloud flattened by a zero scale on one axis is refused here
  // too.
  if (!spansVolume(scaled)) {
    why = "its points lie in one plane";
    return nullptr;
  }
  auto hull = std::make_unique<btConvexHullShape>();
  // The false puts off the bounds update, which then runs once after the last point instead of at
  // each one.
  for (const Vec3& p : scaled) hull->addPoint(toBt(p), false);
  hull->recalcLocalAabb();
  return hull;
}

// ---------------------------------------------------------------------------------------------
// Reflection

ENG_REGISTER_TYPE(BoxCollider);
ENG_REGISTER_TYPE(SphereCollider);
ENG_REGISTER_TYPE(CapsuleCollider);
ENG_REGISTER_TYPE(ConvexHullCollider);

void BoxCollider::reflect(TypeBuilder<BoxCollider>& t) { t.base<Collider>().field("size", &BoxCollider::size); }
void SphereCollider::reflect(TypeBuilder<SphereCollider>& t) {
  t.base<Collider>().field("radius", &SphereCollider::radius);
}
// No ranges are given here; makeShape checks the values when a shape is built.
void CapsuleCollider::reflect(TypeBuilder<CapsuleCollider>& t) {
  t.base<Collider>()
      .field("radius", &CapsuleCollider::radius)
      .field("height", &CapsuleCollider::height)
      .field("direction", &CapsuleCollider::direction);
}
void ConvexHullCollider::reflect(TypeBuilder<ConvexHullCollider>& t) {
  t.base<Collider>().field("points", &ConvexHullCollider::points);
}

}  // namespace eng
