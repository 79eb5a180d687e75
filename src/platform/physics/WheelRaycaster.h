// The rays a raycast vehicle's wheels feel the ground with. They hit solid things only, never
// the vehicle's own body or a trigger volume. Candidates come from the broadphase; boxes
// (roads, ground) are intersected exactly, because Bullet casts rays at convex shapes
// iteratively, which loses centimetres on a box as long as a road (a resting vehicle jitters)
// and now and then misses it altogether. Other shapes are left to Bullet.
#pragma once

#include <BulletDynamics/Vehicle/btVehicleRaycaster.h>

class btCollisionObject;
class btCollisionWorld;

namespace eng {

class WheelRaycaster : public btVehicleRaycaster {
 public:
  WheelRaycaster(btCollisionWorld& world, const btCollisionObject& chassis);
  // The ground body hit (a btRigidBody), or null.
  void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;

 private:
  btCollisionWorld& world_;
  const btCollisionObject& chassis_;
};

}  // namespace eng
