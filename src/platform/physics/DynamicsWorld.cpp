#include "platform/physics/DynamicsWorld.h"

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

#include <algorithm>
#include <new>

namespace eng {

namespace {

bool staticRigidBody(const btCollisionObject* o) {
  return btRigidBody::upcast(o) && o->isStaticObject();
}

}  // namespace

// Bullet's island numbering over the walked objects only. The island tag of a static body is
// -1 and its companion -2 after every step of Bullet's own; ours get them once, when added.
class DynamicsWorld::Islands : public btSimulationIslandManager {
 public:
  explicit Islands(DynamicsWorld& world) : world_(world) {}

  void updateActivationState(btCollisionWorld* colWorld, btDispatcher* dispatcher) override {
    int index = 0;
    for (btCollisionObject* o : world_.walked()) {
      if (!o->isStaticOrKinematicObject()) o->setIslandTag(index++);
      o->setCompanionId(-1);
      o->setHitFraction(1);
    }
    initUnionFind(index);
    findUnions(dispatcher, colWorld);
  }

  void storeIslandActivationState(btCollisionWorld*) override {
    int index = 0;
    for (btCollisionObject* o : world_.walked()) {
      if (!o->isStaticOrKinematicObject()) {
        o->setIslandTag(getUnionFind().find(index));
        getUnionFind().getElement(index).m_sz = o->getWorldArrayIndex();
        o->setCompanionId(-1);
        ++index;
      } else {
        o->setIslandTag(-1);
        o->setCompanionId(-2);
      }
    }
  }

 private:
  DynamicsWorld& world_;
};

DynamicsWorld::DynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                             btConstraintSolver* solver, btCollisionConfiguration* config)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config) {
  // The base made its own island manager and frees whichever it holds, as it made it.
  m_islandManager->~btSimulationIslandManager();
  btAlignedFree(m_islandManager);
  m_islandManager = new (btAlignedAlloc(sizeof(Islands), 16)) Islands(*this);
}

void DynamicsWorld::addCollisionObject(btCollisionObject* o, int group, int mask) {
  btDiscreteDynamicsWorld::addCollisionObject(o, group, mask);
  if (staticRigidBody(o)) {
    o->setIslandTag(-1);
    o->setCompanionId(-2);
    o->setHitFraction(1);
    return;
  }
  walked_.push_back(o);  // last in the world's order too
}

void DynamicsWorld::removeCollisionObject(btCollisionObject* o) {
  // A rigid body goes through removeRigidBody.
  if (!btRigidBody::upcast(o)) forget(o);
  btDiscreteDynamicsWorld::removeCollisionObject(o);
}

void DynamicsWorld::removeRigidBody(btRigidBody* body) {
  forget(body);
  btDiscreteDynamicsWorld::removeRigidBody(body);
  walkedSorted_ = false;  // the world moved its last object into the gap
}

void DynamicsWorld::forget(btCollisionObject* o) {
  const auto at = std::find(walked_.begin(), walked_.end(), o);
  if (at != walked_.end()) walked_.erase(at);
  walkedSorted_ = false;
}

const std::vector<btCollisionObject*>& DynamicsWorld::walked() {
  if (!walkedSorted_) {
    std::sort(walked_.begin(), walked_.end(), [](const btCollisionObject* a, const btCollisionObject* b) {
      return a->getWorldArrayIndex() < b->getWorldArrayIndex();
    });
    walkedSorted_ = true;
  }
  return walked_;
}

void DynamicsWorld::saveKinematicState(btScalar timeStep) {
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    btRigidBody* body = m_nonStaticRigidBodies[i];
    if (body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject()) body->saveKinematicState(timeStep);
  }
}

void DynamicsWorld::updateAabbs() {
  if (m_forceUpdateAllAabbs) {
    btDiscreteDynamicsWorld::updateAabbs();
    return;
  }
  for (btCollisionObject* o : walked())
    if (o->isActive()) updateSingleAabb(o);
}

}  // namespace eng
