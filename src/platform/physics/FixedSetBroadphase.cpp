#include "platform/physics/FixedSetBroadphase.h"

namespace eng {

namespace {
bool inFixedSet(const btBroadphaseProxy* proxy) {
  return static_cast<const btDbvtProxy*>(proxy)->stage == btDbvtBroadphase::STAGECOUNT;
}
}  // namespace

void FixedSetBroadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
  if (inFixedSet(proxy)) ++generation_;
  btDbvtBroadphase::destroyProxy(proxy, dispatcher);
}

// A fixed proxy given new bounds moves back to the dynamic set.
void FixedSetBroadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                                 btDispatcher* dispatcher) {
  if (inFixedSet(proxy)) ++generation_;
  btDbvtBroadphase::setAabb(proxy, aabbMin, aabbMax, dispatcher);
}

// Proxies that stayed still move into the fixed set here; each joins the head of its list.
void FixedSetBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
  const btDbvtProxy* head = m_stageRoots[STAGECOUNT];
  const int leaves = m_sets[1].m_leaves;
  btDbvtBroadphase::calculateOverlappingPairs(dispatcher);
  if (m_stageRoots[STAGECOUNT] != head || m_sets[1].m_leaves != leaves) ++generation_;
}

void FixedSetBroadphase::resetPool(btDispatcher* dispatcher) {
  ++generation_;
  btDbvtBroadphase::resetPool(dispatcher);
}

}  // namespace eng
