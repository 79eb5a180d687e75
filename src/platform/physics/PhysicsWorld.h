// The physics world of an engine: owns the Bullet world, keeps it in step with the scene's
// colliders and rigid bodies, and steps it with the engine's fixed physics step.
//
// One step, in this order:
//   1. bodies are built or rebuilt for colliders and rigid bodies shown or hidden since the
//      last step (hidden ones left the world at once)
//   2. poses flow in: static, kinematic and trigger bodies take their object's pose when it
//      (or a parent) moved; a dynamic body whose object was moved by hand jumps there; fields
//      written on rigid bodies (kinematic, velocity) are applied
//   3. Bullet steps (the car controllers' raycast vehicles are Bullet actions)
//   4. poses flow out: dynamic bodies write their pose and velocities to their objects
//   5. contact and trigger pairs are collected and delivered (ContactTracker)
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Ref.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/PhysicsBody.h"

class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btConstraintSolver;
class btDiscreteDynamicsWorld;

namespace eng {

class Collider;
class RigidBody;

// Collision groups: static things meet only what moves, two kinematic bodies never meet, and
// triggers notice dynamic and kinematic bodies.
namespace collisionGroup {
constexpr int kDynamic = 1, kStatic = 2, kKinematic = 4, kTrigger = 32;
constexpr int kSolid = kDynamic | kStatic | kKinematic;
}  // namespace collisionGroup

class PhysicsWorld : public EngineSystem {
 public:
  // The current engine's world, made on first use.
  static PhysicsWorld& of();

  PhysicsWorld();
  ~PhysicsWorld() override;

  void physicsStep(float dt) override;
  // Step 1 alone: bodies for everything shown or hidden since. Cheap when nothing changed.
  void flush();

  btDiscreteDynamicsWorld& bullet() { return *world_; }
  size_t bodyCount() const { return bodies_.size(); }

  // --- called by the physics components -----------------------------------------------------
  void colliderShown(Collider& c);
  void colliderHidden(Collider& c);
  void rigidBodyShown(RigidBody& rb);
  void rigidBodyHidden(RigidBody& rb);
  void applyKinematic(RigidBody& rb);        // rb.kinematic changed
  void moveToObject(PhysicsBody& body);      // the body jumps to its object's pose

 private:
  void buildStandalone(Collider& c);
  void buildRigidBody(RigidBody& rb);
  void addBody(PhysicsBody& body);
  void removeBody(PhysicsBody& body);
  void insertIntoBullet(PhysicsBody& body);
  void setKind(PhysicsBody& body, PhysicsBody::Kind kind, float mass);
  void setKindFlags(PhysicsBody& body, PhysicsBody::Kind kind, float mass);
  void syncIn();
  void syncOut();
  const std::vector<PhysicsBody*>& movable();
  void followObject(PhysicsBody& body);
  bool poseUsable(PhysicsBody& body, Vec3 p, Quat q);
  RigidBody* rigidBodyFor(const Collider& c) const;
  std::vector<Collider*> collidersOf(RigidBody& rb) const;

  std::unique_ptr<btCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  Engine* engine_;
  std::vector<PhysicsBody*> bodies_;
  // The bodies that are not static, in the order of bodies_; made again after bodies_ or a
  // body's kind changed.
  std::vector<PhysicsBody*> movable_;
  bool movableStale_ = false;
  std::vector<Ref<Collider>> dirtyColliders_;
  std::vector<Ref<RigidBody>> dirtyRigidBodies_;
  ContactTracker contacts_;
  uint64_t nextSerial_ = 1;
  uint64_t movesSynced_ = 0;  // Object::watchedMoves() once the last step had written its poses
};

}  // namespace eng
