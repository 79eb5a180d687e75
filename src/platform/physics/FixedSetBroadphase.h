// Bullet's dynamic AABB tree broadphase, counting the changes to its fixed set (the proxies that
// have not moved for a while, the town's static bodies among them), so that what was looked up
// in that set can be kept until the next change.
#pragma once

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <cstdint>

namespace eng {

class FixedSetBroadphase : public btDbvtBroadphase {
 public:
  // Changes whenever a proxy may have entered or left the fixed set, or one in it changed bounds.
  uint64_t fixedSetGeneration() const { return generation_; }

  void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
  void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
               btDispatcher* dispatcher) override;
  void calculateOverlappingPairs(btDispatcher* dispatcher) override;
  void resetPool(btDispatcher* dispatcher) override;

 private:
  uint64_t generation_ = 0;
};

}  // namespace eng
