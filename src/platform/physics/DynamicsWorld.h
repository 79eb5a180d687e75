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
//
// Triggers and kinematic bodies are awake for good, and Bullet works out their bounds again
// every step; one that stands where it stood gets the bounds it got then, handed to the
// broadphase as Bullet would hand them. No body sets a motion threshold for continuous
// collision, so predictive contacts are never made: that pass only resets hit fractions.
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
  void createPredictiveContacts(btScalar timeStep) override;

 private:
  class Islands;
  struct Walked {
    btCollisionObject* object;
    // The bounds Bullet last gave a trigger or kinematic body, and what they were made from.
    bool known = false;
    const btCollisionShape* shape = nullptr;
    btTransform pose = btTransform::getIdentity();
    btScalar margin = 0;
    btVector3 min{0, 0, 0}, max{0, 0, 0};
  };
  // Every object in the world but the static rigid bodies, in the world's order.
  std::vector<Walked>& walked();
  void forget(btCollisionObject* o);
  void updateBounds(Walked& w);

  std::vector<Walked> walked_;
  bool walkedSorted_ = true;
};

}  // namespace eng
