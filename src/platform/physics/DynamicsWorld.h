// Bullet's dynamics world with the per-step walks over every collision object cut down to the
// objects that can move.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <vector>

namespace eng {

// A town is hundreds of static colliders and a handful of bodies that move, yet Bullet walks
// every collision object several times a step: to save the kinematic bodies' motion, to update
// bounds (looking at each object's activation), and twice to number the simulation islands
// (writing to each object). A static rigid body takes no part in any of these: it sleeps, so its
// bounds are updated only by whoever moves it (PhysicsWorld does); it never joins an island, so
// its island tag stays -1. These walks here go over the other objects alone, in the world's
// order, doing to each what Bullet does, so a step comes out the same.
//
// Like Bullet's own list of non-static bodies, this relies on a body changing between static
// and movable only by leaving the world and coming back (PhysicsWorld::setKind).
class DynamicsWorld : public btDiscreteDynamicsWorld {
 public:
  DynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                btCollisionConfiguration* config);

  void addCollisionObject(btCollisionObject* o, int group, int mask) override;
  void removeCollisionObject(btCollisionObject* o) override;
  void removeRigidBody(btRigidBody* body) override;

 protected:
  void saveKinematicState(btScalar timeStep) override;
  void updateAabbs() override;

 private:
  class Islands;
  // Every object in the world but the static rigid bodies, in the world's order.
  const std::vector<btCollisionObject*>& walked();
  void forget(btCollisionObject* o);

  std::vector<btCollisionObject*> walked_;
  bool walkedSorted_ = true;
};

}  // namespace eng
