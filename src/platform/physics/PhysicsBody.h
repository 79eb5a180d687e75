// One collision object of the physics world and what it stands for. Made and owned by the
// component it belongs to (a stand-alone collider or a rigid body); the world only lists it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Math.h"

class btCollisionObject;
class btCollisionShape;
class btRigidBody;

namespace eng {

class Collider;
class Object;
class RigidBody;

// Changes whenever the object or one of its parents moves, turns, scales or is re-parented.
struct PoseKey {
  uint64_t stamps = 0;
  const Object* parent = nullptr;
  bool operator==(const PoseKey&) const = default;
};
PoseKey poseKeyOf(const Object& o);

struct PhysicsBody {
  enum class Kind : uint8_t { Static, Kinematic, Dynamic, Trigger };

  PhysicsBody();
  ~PhysicsBody();
  PhysicsBody(const PhysicsBody&) = delete;
  PhysicsBody& operator=(const PhysicsBody&) = delete;

  Object* object = nullptr;    // events go to it; its pose drives the body or follows it
  Collider* collider = nullptr;    // the stand-alone collider that made it, or
  RigidBody* rigidBody = nullptr;  // the rigid body that made it
  uint64_t serial = 0;         // creation order, so contact pairs sort alike in every run
  Kind kind = Kind::Static;
  std::vector<std::unique_ptr<btCollisionShape>> parts;  // children of a rigid body's compound
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btCollisionObject> bullet;             // a btRigidBody, except for triggers
  Vec3 offset;                 // body origin in the object's frame (collider centre, centre of mass)
  Vec3 builtScale{1, 1, 1};    // the object's scale the shape was made for
  PoseKey synced;              // the object's pose key when the body last matched it
  Object* watched = nullptr;   // the object marked for its moves while the body is in the world
  int slot = -1;               // index in the world's list; -1 while out of the world
  bool poseErrorLogged = false;

  btRigidBody* rigid() const;  // null for triggers
  bool inWorld() const { return slot >= 0; }
  // Where the body belongs for the object's current pose.
  Vec3 targetPosition() const;
  Quat targetRotation() const;
};

}  // namespace eng
