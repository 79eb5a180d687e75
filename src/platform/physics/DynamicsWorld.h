// Bullet's dynamics world with one walk cut short: saving kinematic motion before a step.
#pragma once

#include <btBulletDynamicsCommon.h>

namespace eng {

// Bullet walks every collision object, the whole static town included, to save the kinematic
// bodies' motion each step. Our bodies change kind only by leaving the world and coming back
// (PhysicsWorld::setKind), so every kinematic body is on Bullet's list of non-static ones.
class DynamicsWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

 protected:
  void saveKinematicState(btScalar timeStep) override;
};

}  // namespace eng
