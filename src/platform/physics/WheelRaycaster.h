// The rays a raycast vehicle's wheels feel the ground with. They hit solid things only, never
// the vehicle's own body or a trigger volume. Candidates come from the broadphase; boxes
// (roads, ground) are intersected exactly, because Bullet casts rays at convex shapes
// iteratively, which loses centimetres on a box as long as a road (a resting vehicle jitters)
// and now and then misses it altogether. Other shapes are left to Bullet.
#pragma once

#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <BulletDynamics/Vehicle/btVehicleRaycaster.h>

#include <array>
#include <cstdint>
#include <vector>

class btCollisionObject;
class btCollisionWorld;
struct btDbvtProxy;

namespace eng {

class FixedSetBroadphase;

class WheelRaycaster : public btVehicleRaycaster {
 public:
  WheelRaycaster(btCollisionWorld& world, const btCollisionObject& chassis);
  ~WheelRaycaster() override;
  // The ground body hit (a btRigidBody), or null.
  void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;

 private:
  // The fixed set's proxies near a wheel, found for a region around one of its rays.
  struct Region {
    btVector3 lo, hi;
    uint64_t generation = 0;
    bool valid = false;
    std::vector<btDbvtProxy*> proxies;
    bool contains(const btVector3& boxLo, const btVector3& boxHi) const {
      for (int i = 0; i < 3; ++i)
        if (boxLo[i] < lo[i] || boxHi[i] > hi[i]) return false;
      return true;
    }
  };
  static constexpr int kRegions = 8;  // a wheel each, the longest buses included

  const std::vector<btDbvtProxy*>& fixedNear(const btVector3& lo, const btVector3& hi);

  btCollisionWorld& world_;
  const btCollisionObject& chassis_;
  FixedSetBroadphase* broadphase_;  // null under another broadphase: Bullet's ray test then
  std::array<Region, kRegions> regions_;
  int nextRegion_ = 0;
  btAlignedObjectArray<const btDbvtNode*> stack_;
};

}  // namespace eng
