// A body that physics moves (dynamic) or that moves by its transform and pushes what it meets
// (kinematic). Its shape is the compound of the colliders on its object and below it (down to
// objects with a rigid body of their own).
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Reflection.h"
#include "platform/physics/FreshOnCopy.h"
#include "platform/physics/PhysicsBody.h"

class btRigidBody;

namespace eng {

class RigidBody : public Component {
 public:
  float mass = 1;           // kg
  bool kinematic = false;   // frozen for physics: moved only by its transform, no response
  bool useGravity = true;
  float drag = 0;           // linear drag per second (0: none)
  float angularDrag = 0.05f;
  Vec3 centerOfMass;        // in the object's frame
  Vec3 velocity;            // m/s; read back after every step, a write applies before the next
  Vec3 angularVelocity;     // rad/s, likewise

  void shown() override;
  void hidden() override;

  void setKinematic(bool on);
  void setVelocity(Vec3 v);
  void setAngularVelocity(Vec3 w);
  // Puts the object and its body at the pose at once, as a jump: nothing is swept or pushed.
  void teleport(Vec3 position, Quat rotation);

  bool inWorld() const;
  bool simulated() const;           // in the world and moved by physics (not kinematic)
  btRigidBody* bulletBody() const;  // null until the world has built it

  static void reflect(TypeBuilder<RigidBody>& t);

 private:
  friend class PhysicsWorld;
  struct Runtime {
    PhysicsBody body;
    bool appliedKinematic = false;  // the mode the Bullet body is in
    Vec3 writtenVelocity;           // what the world last wrote into `velocity`
    Vec3 writtenAngularVelocity;
    bool massErrorLogged = false;
  };
  FreshOnCopy<Runtime> runtime_;
};

}  // namespace eng
