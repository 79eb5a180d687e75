#include "platform/physics/WheelRaycaster.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "platform/physics/FixedSetBroadphase.h"
#include "platform/physics/PhysicsWorld.h"

namespace eng {

namespace {

// Where the segment from `from` to `to` (world) enters the box, exactly.
bool exactBoxHit(const btCollisionObject& o, const btBoxShape& box, const btVector3& from, const btVector3& to,
                 btScalar& fraction, btVector3& normal) {
  const btTransform toLocal = o.getWorldTransform().inverse();
  const btVector3 a = toLocal(from);
  const btVector3 d = toLocal(to) - a;
  const btVector3 h = box.getHalfExtentsWithMargin();
  btScalar enter = 0, leave = 1;
  int axis = -1;
  for (int i = 0; i < 3; ++i) {
    if (btFabs(d[i]) < SIMD_EPSILON) {
      if (a[i] < -h[i] || a[i] > h[i]) return false;
      continue;
    }
    btScalar t0 = (-h[i] - a[i]) / d[i], t1 = (h[i] - a[i]) / d[i];
    if (t0 > t1) std::swap(t0, t1);
    if (t0 > enter) {
      enter = t0;
      axis = i;
    }
    leave = std::min(leave, t1);
    if (enter > leave) return false;
  }
  btVector3 n(0, 0, 0);
  if (axis >= 0) n[axis] = d[axis] > 0 ? -1 : 1;
  else n = -d.normalized();  // starts inside
  fraction = enter;
  normal = o.getWorldTransform().getBasis() * n;
  return true;
}

// The nearest solid hit along the ray, from the broadphase's candidates.
struct Nearest : btBroadphaseRayCallback {
  btVector3 from, to;
  const btCollisionObject& skip;
  const btCollisionObject* hit = nullptr;
  btScalar fraction = 1;
  btVector3 normal{0, 1, 0};

  Nearest(const btVector3& a, const btVector3& b, const btCollisionObject& s) : from(a), to(b), skip(s) {
    btVector3 dir = (b - a).normalized();
    for (int i = 0; i < 3; ++i) {
      m_rayDirectionInverse[i] = dir[i] == 0 ? BT_LARGE_FLOAT : 1 / dir[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0;
    }
    m_lambda_max = dir.dot(b - a);
  }

  bool process(const btBroadphaseProxy* proxy) override {
    auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (o == &skip || !o->hasContactResponse() || !(proxy->m_collisionFilterGroup & collisionGroup::kSolid) ||
        !(proxy->m_collisionFilterMask & collisionGroup::kDynamic))
      return true;
    const btCollisionShape* shape = o->getCollisionShape();
    btScalar f = 1;
    btVector3 n;
    if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
      if (!exactBoxHit(*o, *static_cast<const btBoxShape*>(shape), from, to, f, n)) return true;
    } else {
      btCollisionWorld::ClosestRayResultCallback single(from, to);
      btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                      btTransform(btQuaternion::getIdentity(), to), o, shape,
                                      o->getWorldTransform(), single);
      if (!single.hasHit()) return true;
      f = single.m_closestHitFraction;
      n = single.m_hitNormalWorld;
    }
    if (f < fraction || !hit) {
      fraction = f;
      normal = n;
      hit = o;
    }
    return true;
  }
};

// Hands the broadphase's leaves to a ray callback, as Bullet's own ray test does.
struct LeafToCallback : btDbvt::ICollide {
  btBroadphaseRayCallback& callback;
  explicit LeafToCallback(btBroadphaseRayCallback& c) : callback(c) {}
  void Process(const btDbvtNode* leaf) override { callback.process(static_cast<btDbvtProxy*>(leaf->data)); }
};

// Collects the proxies of the leaves a volume touches.
struct LeavesIn : btDbvt::ICollide {
  std::vector<btDbvtProxy*>& out;
  explicit LeavesIn(std::vector<btDbvtProxy*>& o) : out(o) {}
  void Process(const btDbvtNode* leaf) override { out.push_back(static_cast<btDbvtProxy*>(leaf->data)); }
};

// How far around a ray the fixed set is looked up at once: a wheel at town speed crosses it in
// a dozen steps.
constexpr btScalar kRegionMargin = 3;
// A ray is served from a region only when it lies inside it by this much (rounding in the
// bounds tests never reaches it).
constexpr btScalar kRegionSlack = btScalar(0.05);

}  // namespace

WheelRaycaster::WheelRaycaster(btCollisionWorld& world, const btCollisionObject& chassis)
    : world_(world), chassis_(chassis), broadphase_(dynamic_cast<FixedSetBroadphase*>(world.getBroadphase())) {}

WheelRaycaster::~WheelRaycaster() = default;

// The proxies of the fixed set near the ray, looked up again only when the ray leaves the
// region they were found for or the set changed.
const std::vector<btDbvtProxy*>& WheelRaycaster::fixedNear(const btVector3& lo, const btVector3& hi) {
  const btVector3 slack(kRegionSlack, kRegionSlack, kRegionSlack);
  const uint64_t generation = broadphase_->fixedSetGeneration();
  for (Region& r : regions_)
    if (r.valid && r.generation == generation && r.contains(lo - slack, hi + slack)) return r.proxies;
  Region& r = regions_[nextRegion_];
  nextRegion_ = (nextRegion_ + 1) % kRegions;
  const btVector3 margin(kRegionMargin, kRegionMargin, kRegionMargin);
  r.lo = lo - margin;
  r.hi = hi + margin;
  r.generation = generation;
  r.valid = true;
  r.proxies.clear();
  LeavesIn collect(r.proxies);
  const btDbvt& fixed = broadphase_->m_sets[1];
  fixed.collideTV(fixed.m_root, btDbvtVolume::FromMM(r.lo, r.hi), collect);
  return r.proxies;
}

void* WheelRaycaster::castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) {
  Nearest nearest(from, to, chassis_);
  if (broadphase_) {
    // Bullet's own ray test: the dynamic set, then the fixed set, each proxy whose bounds the
    // ray meets handed to the callback. The fixed set's candidates come from a region kept
    // across steps instead of a walk down its tree.
    const btVector3 zero(0, 0, 0);
    LeafToCallback toCallback(nearest);
    const btDbvt& moving = broadphase_->m_sets[0];
    moving.rayTestInternal(moving.m_root, from, to, nearest.m_rayDirectionInverse, nearest.m_signs,
                           nearest.m_lambda_max, zero, zero, stack_, toCallback);
    btVector3 lo = from, hi = from;
    lo.setMin(to);
    hi.setMax(to);
    for (btDbvtProxy* proxy : fixedNear(lo, hi)) {
      btVector3 bounds[2] = {proxy->leaf->volume.Mins(), proxy->leaf->volume.Maxs()};
      btScalar tmin = 1;
      if (btRayAabb2(from, nearest.m_rayDirectionInverse, nearest.m_signs, bounds, tmin, 0, nearest.m_lambda_max))
        nearest.process(proxy);
    }
  } else {
    world_.getBroadphase()->rayTest(from, to, nearest);
  }
  if (!nearest.hit) return nullptr;
  const btRigidBody* ground = btRigidBody::upcast(nearest.hit);
  if (!ground) return nullptr;
  result.m_hitPointInWorld = from.lerp(to, nearest.fraction);
  result.m_hitNormalInWorld = nearest.normal.normalized();
  result.m_distFraction = nearest.fraction;
  return const_cast<btRigidBody*>(ground);  // Bullet's interface hands the ground back mutable
}

}  // namespace eng
