#include "platform/physics/DynamicsWorld.h"

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

#include <algorithm>
#include <new>

#include "platform/physics/BulletConvert.h"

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
    for (const Walked& w : world_.walked()) {
      btCollisionObject* o = w.object;
      if (!o->isStaticOrKinematicObject()) o->setIslandTag(index++);
      o->setCompanionId(-1);
      o->setHitFraction(1);
    }
    initUnionFind(index);
    findUnions(dispatcher, colWorld);
  }

  void storeIslandActivationState(btCollisionWorld*) override {
    int index = 0;
    for (const Walked& w : world_.walked()) {
      btCollisionObject* o = w.object;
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
  walked_.push_back({o});  // last in the world's order too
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
  const auto at = std::find_if(walked_.begin(), walked_.end(), [o](const Walked& w) { return w.object == o; });
  if (at != walked_.end()) walked_.erase(at);
  walkedSorted_ = false;
}

std::vector<DynamicsWorld::Walked>& DynamicsWorld::walked() {
  if (!walkedSorted_) {
    std::sort(walked_.begin(), walked_.end(), [](const Walked& a, const Walked& b) {
      return a.object->getWorldArrayIndex() < b.object->getWorldArrayIndex();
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
  for (Walked& w : walked())
    if (w.object->isActive()) updateBounds(w);
}

void DynamicsWorld::updateBounds(Walked& w) {
  btCollisionObject* o = w.object;
  // A dynamic body's bounds take in its sweep since the last step as well.
  if (!o->isStaticOrKinematicObject()) {
    updateSingleAabb(o);
    return;
  }
  if (w.known && w.shape == o->getCollisionShape() && w.margin == gContactBreakingThreshold &&
      samePoseBits(w.pose, o->getWorldTransform())) {
    getBroadphase()->setAabb(o->getBroadphaseHandle(), w.min, w.max, getDispatcher());
    return;
  }
  updateSingleAabb(o);
  // Bullet takes a body with absurd bounds out of the simulation instead of handing them on.
  w.known = o->getActivationState() != DISABLE_SIMULATION;
  if (!w.known) return;
  const btBroadphaseProxy* proxy = o->getBroadphaseHandle();
  w.shape = o->getCollisionShape();
  w.pose = o->getWorldTransform();
  w.margin = gContactBreakingThreshold;
  w.min = proxy->m_aabbMin;
  w.max = proxy->m_aabbMax;
}

void DynamicsWorld::createPredictiveContacts(btScalar timeStep) {
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
    if (m_nonStaticRigidBodies[i]->getCcdSquareMotionThreshold() != 0) {
      btDiscreteDynamicsWorld::createPredictiveContacts(timeStep);
      return;
    }
  releasePredictiveContacts();
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) m_nonStaticRigidBodies[i]->setHitFraction(1);
}

}  // namespace eng
