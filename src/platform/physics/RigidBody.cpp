/*
 * Passes changes of a rigid body on to the physics world and to its Bullet body. Showing and
 * hiding are reported to the world, and while the body is not in it the setters only store their
 * fields. Mode changes and jumps go through PhysicsWorld; velocities go straight to Bullet, but
 * only while physics moves the body.
 */
#include "platform/physics/RigidBody.h"

#include <btBulletDynamicsCommon.h>

#include "platform/engine/Object.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsWorld.h"

namespace eng {

void RigidBody::shown() { PhysicsWorld::of().rigidBodyShown(*this); }
void RigidBody::hidden() { PhysicsWorld::of().rigidBodyHidden(*this); }

bool RigidBody::inWorld() const { return runtime_ && runtime_->body.inWorld(); }
bool RigidBody::simulated() const { return inWorld() && !runtime_->appliedKinematic; }
btRigidBody* RigidBody::bulletBody() const { return runtime_ ? runtime_->body.rigid() : nullptr; }

void RigidBody::setKinematic(bool on) {
  kinematic = on;
  if (inWorld()) PhysicsWorld::of().applyKinematic(*this);
}

void RigidBody::setVelocity(Vec3 v) {
  velocity = v;
  if (!simulated()) return;
  bulletBody()->setLinearVelocity(toBt(v));
  bulletBody()->activate(true);
  // Keeps the record of the last written value equal to the field, so the two do not differ over a
  // velocity Bullet already has.
  runtime_->writtenVelocity = v;
}

void RigidBody::setAngularVelocity(Vec3 w) {
  angularVelocity = w;
  if (!simulated()) return;
  bulletBody()->setAngularVelocity(toBt(w));
  bulletBody()->activate(true);
  runtime_->writtenAngularVelocity = w;
}

void RigidBody::teleport(Vec3 position, Quat rotation) {
  // The object moves first, because moveToObject() takes the pose from it.
  object().setPose(position, rotation);
  if (inWorld()) PhysicsWorld::of().moveToObject(runtime_->body);
}

ENG_REGISTER_TYPE(RigidBody);

void RigidBody::reflect(TypeBuilder<RigidBody>& t) {
  t.field("mass", &RigidBody::mass)
      .field("kinematic", &RigidBody::kinematic)
      .field("useGravity", &RigidBody::useGravity)
      .field("drag", &RigidBody::drag)
      .field("angularDrag", &RigidBody::angularDrag)
      .field("centerOfMass", &RigidBody::centerOfMass)
      .field("velocity", &RigidBody::velocity)
      .field("angularVelocity", &RigidBody::angularVelocity)
      .op("setKinematic", &RigidBody::setKinematic);
}

}  // namespace eng
