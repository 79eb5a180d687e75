/*
 * Derives a body's pose from its object, and a key that tells whether that pose may have changed.
 */
#include "platform/physics/PhysicsBody.h"

#include <btBulletDynamicsCommon.h>

#include "platform/engine/Object.h"

namespace eng {

PoseKey poseKeyOf(const Object& o) {
  // The parent is part of the key because a different chain of parents could add up to the same
  // stamps.
  PoseKey k{0, o.parent()};
  for (const Object* p = &o; p; p = p->parent()) k.stamps += p->transformStamp();
  return k;
}

PhysicsBody::PhysicsBody() = default;
PhysicsBody::~PhysicsBody() = default;

btRigidBody* PhysicsBody::rigid() const { return bullet ? btRigidBody::upcast(bullet.get()) : nullptr; }

Vec3 PhysicsBody::targetPosition() const { return object->position() + object->rotation() * offset; }
Quat PhysicsBody::targetRotation() const { return object->rotation(); }

}  // namespace eng
