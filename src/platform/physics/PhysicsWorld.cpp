#include "platform/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/Value.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/DynamicsWorld.h"
#include "platform/physics/FixedSetBroadphase.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/TriggerPairDispatcher.h"

namespace eng {

namespace {

constexpr float kGravity = 9.81f;
// A kinematic body moved further than this in one step jumped there: it gets no velocity
// from the move, so a placement does not fling what it lands next to.
constexpr float kJumpDistance = 5.0f;

using Kind = PhysicsBody::Kind;

struct Groups {
  int group, mask;
};
Groups groupsOf(Kind k) {
  using namespace collisionGroup;
  switch (k) {
    case Kind::Dynamic: return {kDynamic, kSolid | kTrigger};
    case Kind::Static: return {kStatic, kDynamic};
    case Kind::Kinematic: return {kKinematic, kDynamic | kTrigger};
    case Kind::Trigger: break;
  }
  return {kTrigger, kDynamic | kKinematic};
}

// Drag per second (speed lost as v / (1 + drag) per second) as Bullet's damping factor.
float dampingOf(float drag) { return drag > 0 ? drag / (1 + drag) : 0; }

bool effectiveKinematic(const RigidBody& rb) { return rb.kinematic || !(rb.mass > 0); }

std::string text(Vec3 v) { return "(" + Value(v).toString() + ")"; }

// Bullet lays out pools of 4,096 contact manifolds and pair algorithms with every world (some
// 4 MB written at each scene load, every page touched); a gameplay world holds a few dozen at
// once, and Bullet allocates on its own past a full pool.
btDefaultCollisionConstructionInfo collisionPools() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 64;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 64;
  return info;
}

}  // namespace

namespace {
// The last engine asked about and its world: every collider and rigid body shown or hidden asks,
// and the engine's answer is a search of its systems. A world dies with its engine and forgets
// itself here, so an engine made later at the same address finds its own.
Engine* lastEngine = nullptr;
PhysicsWorld* lastWorld = nullptr;
}  // namespace

PhysicsWorld& PhysicsWorld::of() {
  Engine& engine = Engine::current();
  if (lastEngine != &engine || !lastWorld) {
    lastWorld = &engine.ownedSystem<PhysicsWorld>();
    lastEngine = &engine;
  }
  return *lastWorld;
}

PhysicsWorld::PhysicsWorld()
    : config_(std::make_unique<btDefaultCollisionConfiguration>(collisionPools())),
      dispatcher_(std::make_unique<TriggerPairDispatcher>(config_.get())),
      broadphase_(std::make_unique<FixedSetBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<DynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get())),
      engine_(&Engine::current()) {
  world_->setGravity(btVector3(0, -kGravity, 0));
  // Static bounds change only when we move a body, and then we update them ourselves.
  world_->setForceUpdateAllAabbs(false);
}

PhysicsWorld::~PhysicsWorld() {
  if (lastWorld == this) lastWorld = nullptr;
  // Components hand their bodies back when hidden; anything left is only taken out of Bullet.
  for (PhysicsBody* b : bodies_) {
    world_->removeCollisionObject(b->bullet.get());
    b->slot = -1;
  }
}

// ---------------------------------------------------------------------------------------------
// The step

void PhysicsWorld::physicsStep(float dt) {
  flush();
  syncIn();
  world_->stepSimulation(dt, 0, dt);
  syncOut();
  // The bodies' own poses are written; whatever moves from here on is seen at the next step.
  movesSynced_ = Object::watchedMoves();
  contacts_.collect(*dispatcher_);
  contacts_.deliver(*engine_);
}

void PhysicsWorld::flush() {
  if (dirtyColliders_.empty() && dirtyRigidBodies_.empty()) return;
  std::vector<Ref<Collider>> colliders;
  colliders.swap(dirtyColliders_);
  std::vector<Ref<RigidBody>> rigidBodies;
  rigidBodies.swap(dirtyRigidBodies_);

  for (const Ref<Collider>& ref : colliders) {
    Collider* c = ref.get();
    if (!c || !c->isActiveAndEnabled()) continue;
    auto& rt = c->runtime_.make();
    RigidBody* owner = c->isTrigger ? nullptr : rigidBodyFor(*c);
    if (owner) {
      if (rt.body.inWorld()) removeBody(rt.body);
      rt.body.bullet.reset();
      rigidBodies.emplace_back(owner);
    } else if (!rt.body.inWorld()) {
      rt.attachedTo = nullptr;
      buildStandalone(*c);
    }
  }
  std::vector<RigidBody*> built;
  for (const Ref<RigidBody>& ref : rigidBodies) {
    RigidBody* rb = ref.get();
    if (!rb || !rb->isActiveAndEnabled() || std::find(built.begin(), built.end(), rb) != built.end()) continue;
    built.push_back(rb);
    buildRigidBody(*rb);
  }
}

void PhysicsWorld::syncIn() {
  std::vector<Collider*> rescaled;
  // Static bodies are most of a world and rarely move: while no object that a body hangs from
  // has moved since the last step, they need no look.
  const bool watchedMoved = Object::watchedMoves() != movesSynced_;
  const std::vector<PhysicsBody*>& walk = watchedMoved ? bodies_ : movable();
  // The walk of every body reads hundreds of them (and their objects), scattered in memory:
  // the ones a few places ahead are fetched while these are compared.
  constexpr size_t kBodiesAhead = 16, kObjectsAhead = 8;
  for (size_t i = 0; i < walk.size(); ++i) {
    if (i + kBodiesAhead < walk.size()) __builtin_prefetch(walk[i + kBodiesAhead]);
    if (i + kObjectsAhead < walk.size()) __builtin_prefetch(walk[i + kObjectsAhead]->object);
    PhysicsBody* b = walk[i];
    if (RigidBody* rb = b->rigidBody) {
      auto& rt = *rb->runtime_;
      if (effectiveKinematic(*rb) != rt.appliedKinematic) applyKinematic(*rb);
      if (!rt.appliedKinematic) {
        btRigidBody* r = b->rigid();
        if (!(rb->velocity == rt.writtenVelocity)) rb->setVelocity(rb->velocity);
        if (!(rb->angularVelocity == rt.writtenAngularVelocity)) rb->setAngularVelocity(rb->angularVelocity);
        r->setDamping(dampingOf(rb->drag), dampingOf(rb->angularDrag));
      }
    }
    if ((b->kind == Kind::Static && !watchedMoved) || poseKeyOf(*b->object) == b->synced) continue;
    if (b->collider && !(b->object->lossyScale() == b->builtScale)) {
      rescaled.push_back(b->collider);
      continue;
    }
    switch (b->kind) {
      case Kind::Dynamic: moveToObject(*b); break;
      case Kind::Static:
        // A static collider that moves is kinematic from then on, so it pushes and wakes what
        // it meets instead of passing through sleeping bodies.
        setKind(*b, Kind::Kinematic, 0);
        followObject(*b);
        break;
      case Kind::Kinematic:
      case Kind::Trigger: followObject(*b); break;
    }
  }
  for (Collider* c : rescaled) {
    removeBody(c->runtime_->body);
    dirtyColliders_.emplace_back(c);
  }
  if (!rescaled.empty()) flush();
}

void PhysicsWorld::syncOut() {
  for (PhysicsBody* b : movable()) {
    RigidBody* rb = b->rigidBody;
    if (!rb) continue;
    btRigidBody* r = b->rigid();
    auto& rt = *rb->runtime_;
    // The velocity the body moved with in this step; its current one already holds impulses
    // for the next (a vehicle's springs lift it by as much as gravity will pull it down).
    Vec3 v, w;
    if (r->isActive()) {
      v = fromBt(r->getInterpolationLinearVelocity());
      w = fromBt(r->getInterpolationAngularVelocity());
    }
    if (b->kind == Kind::Dynamic) {
      const btTransform& t = r->getWorldTransform();
      Vec3 p = fromBt(t.getOrigin());
      Quat q = fromBt(t.getRotation());
      if (!isFinite(p) || !isFinite(q) || !isFinite(v) || !isFinite(w)) {
        Log::error("Physics: the simulation of " + b->object->path() +
                   " produced a non-finite pose; it is put back where it was, at rest");
        r->setLinearVelocity(btVector3(0, 0, 0));
        r->setAngularVelocity(btVector3(0, 0, 0));
        moveToObject(*b);
        v = w = Vec3{};
      } else {
        b->object->setPose(p - q * b->offset, q);
        b->synced = poseKeyOf(*b->object);
      }
    }
    rb->velocity = rt.writtenVelocity = v;
    rb->angularVelocity = rt.writtenAngularVelocity = w;
  }
}

const std::vector<PhysicsBody*>& PhysicsWorld::movable() {
  if (movableStale_) {
    movable_.clear();
    for (PhysicsBody* b : bodies_)
      if (b->kind != Kind::Static) movable_.push_back(b);
    movableStale_ = false;
  }
  return movable_;
}

// ---------------------------------------------------------------------------------------------
// Poses

bool PhysicsWorld::poseUsable(PhysicsBody& body, Vec3 p, Quat q) {
  if (isFinite(p) && isFinite(q)) {
    body.poseErrorLogged = false;
    return true;
  }
  if (!body.poseErrorLogged)
    Log::error("Physics: " + body.object->path() + " has a non-finite pose (position " + text(p) +
               "); its body stays where it was");
  body.poseErrorLogged = true;
  return false;
}

void PhysicsWorld::moveToObject(PhysicsBody& body) {
  Vec3 p = body.targetPosition();
  Quat q = body.targetRotation();
  body.synced = poseKeyOf(*body.object);
  if (!poseUsable(body, p, q)) return;
  btTransform t = toBt(p, q);
  body.bullet->setWorldTransform(t);
  body.bullet->setInterpolationWorldTransform(t);
  if (btRigidBody* r = body.rigid()) {
    if (body.kind == Kind::Dynamic) r->activate(true);
  }
  if (body.kind != Kind::Dynamic && body.kind != Kind::Kinematic) world_->updateSingleAabb(body.bullet.get());
}

void PhysicsWorld::followObject(PhysicsBody& body) {
  Vec3 p = body.targetPosition();
  Quat q = body.targetRotation();
  if (!poseUsable(body, p, q)) return;
  btTransform t = toBt(p, q);
  bool jumped = (body.bullet->getWorldTransform().getOrigin() - t.getOrigin()).length() > kJumpDistance;
  body.bullet->setWorldTransform(t);
  // Bullet gives a kinematic body the velocity from its interpolation pose to this one.
  if (jumped || body.kind != Kind::Kinematic) body.bullet->setInterpolationWorldTransform(t);
  if (body.kind != Kind::Kinematic) world_->updateSingleAabb(body.bullet.get());
  body.synced = poseKeyOf(*body.object);
}

// ---------------------------------------------------------------------------------------------
// Building bodies

RigidBody* PhysicsWorld::rigidBodyFor(const Collider& c) const {
  for (Object* o = &c.object(); o; o = o->parent())
    for (auto& comp : o->components())
      if (auto* rb = detail::asA<RigidBody>(*comp); rb && rb->isActiveAndEnabled()) return rb;
  return nullptr;
}

std::vector<Collider*> PhysicsWorld::collidersOf(RigidBody& rb) const {
  std::vector<Collider*> out;
  auto walk = [&](auto& self, Object& o) -> void {
    for (auto& comp : o.components())
      if (auto* c = detail::asA<Collider>(*comp); c && !c->isTrigger && c->isActiveAndEnabled())
        out.push_back(c);
    for (auto& child : o.children()) {
      if (!child->activeInHierarchy()) continue;
      RigidBody* own = child->get<RigidBody>();
      if (own && own->isActiveAndEnabled()) continue;  // a body of its own
      self(self, *child);
    }
  };
  if (rb.object().activeInHierarchy()) walk(walk, rb.object());
  return out;
}

void PhysicsWorld::buildStandalone(Collider& c) {
  auto& rt = c.runtime_.make();
  PhysicsBody& b = rt.body;
  Object& o = c.object();
  Vec3 scale = o.lossyScale();
  std::string why;
  std::unique_ptr<btCollisionShape> shape = c.makeShape(scale, why);
  if (!shape) {
    if (!rt.rejected) Log::error(c.describe() + ": " + why + "; it is left out of the physics world");
    rt.rejected = true;
    return;
  }
  rt.rejected = false;
  b.object = &o;
  b.collider = &c;
  b.builtScale = scale;
  b.offset = Vec3::scale(c.center, scale);
  Vec3 p = b.targetPosition();
  Quat q = b.targetRotation();
  if (!poseUsable(b, p, q)) {
    dirtyColliders_.emplace_back(&c);  // waits for a usable pose
    return;
  }
  b.parts.clear();
  if (c.isTrigger) {
    b.kind = Kind::Trigger;
    b.bullet = std::make_unique<btCollisionObject>();
    b.bullet->setCollisionFlags(b.bullet->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
  } else {
    b.kind = Kind::Static;
    b.bullet = std::make_unique<btRigidBody>(0, nullptr, shape.get());
  }
  b.bullet->setCollisionShape(shape.get());
  b.shape = std::move(shape);
  if (b.serial == 0) b.serial = nextSerial_++;
  b.bullet->setUserPointer(&b);
  b.bullet->setWorldTransform(toBt(p, q));
  b.bullet->setInterpolationWorldTransform(b.bullet->getWorldTransform());
  b.synced = poseKeyOf(o);
  addBody(b);
}

void PhysicsWorld::buildRigidBody(RigidBody& rb) {
  auto& rt = rb.runtime_.make();
  PhysicsBody& b = rt.body;
  Object& o = rb.object();
  b.object = &o;
  b.offset = rb.centerOfMass;
  if (!poseUsable(b, b.targetPosition(), b.targetRotation())) {
    dirtyRigidBodies_.emplace_back(&rb);  // waits for a usable pose
    return;
  }

  // The compound of its colliders, in the body's frame (the object's frame moved to the
  // centre of mass).
  auto compound = std::make_unique<btCompoundShape>();
  std::vector<std::unique_ptr<btCollisionShape>> parts;
  const Quat toLocal = o.rotation().inverse();
  for (Collider* c : collidersOf(rb)) {
    auto& crt = c->runtime_.make();
    std::string why;
    std::unique_ptr<btCollisionShape> part = c->makeShape(c->object().lossyScale(), why);
    if (!part) {
      if (!crt.rejected) Log::error(c->describe() + ": " + why + "; it is left out of the physics world");
      crt.rejected = true;
      continue;
    }
    crt.rejected = false;
    crt.attachedTo = &rb;
    Vec3 centre = toLocal * (c->object().transformPoint(c->center) - o.position()) - rb.centerOfMass;
    compound->addChildShape(toBt(centre, toLocal * c->object().rotation()), part.get());
    parts.push_back(std::move(part));
  }

  if (!(rb.mass > 0) && !rb.kinematic && !rt.massErrorLogged) {
    Log::error("RigidBody on " + o.path() + ": mass " + Value(rb.mass).toString() +
               " must be positive; it is treated as kinematic");
    rt.massErrorLogged = true;
  }
  const bool kinematic = effectiveKinematic(rb);

  if (!b.bullet) {
    b.bullet = std::make_unique<btRigidBody>(rb.mass > 0 ? rb.mass : 1, nullptr, compound.get());
    b.serial = nextSerial_++;
  }
  btRigidBody* r = b.rigid();
  const bool wasInWorld = b.inWorld();
  if (wasInWorld) world_->removeCollisionObject(r);
  r->setCollisionShape(compound.get());
  b.shape = std::move(compound);
  b.parts = std::move(parts);
  b.rigidBody = &rb;
  b.builtScale = o.lossyScale();
  b.bullet->setUserPointer(&b);
  b.bullet->setWorldTransform(toBt(b.targetPosition(), b.targetRotation()));
  b.bullet->setInterpolationWorldTransform(b.bullet->getWorldTransform());
  b.synced = poseKeyOf(o);
  r->setDamping(dampingOf(rb.drag), dampingOf(rb.angularDrag));
  if (rb.useGravity) {
    r->setFlags(r->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
  } else {
    r->setFlags(r->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    r->setGravity(btVector3(0, 0, 0));
  }
  setKindFlags(b, kinematic ? Kind::Kinematic : Kind::Dynamic, rb.mass);
  rt.appliedKinematic = kinematic;
  if (!kinematic) {
    r->setLinearVelocity(toBt(rb.velocity));
    r->setAngularVelocity(toBt(rb.angularVelocity));
  }
  rt.writtenVelocity = rb.velocity;
  rt.writtenAngularVelocity = rb.angularVelocity;
  if (wasInWorld) insertIntoBullet(b);
  else addBody(b);
}

// ---------------------------------------------------------------------------------------------
// World membership and kinds

void PhysicsWorld::addBody(PhysicsBody& body) {
  if (body.inWorld()) return;
  body.slot = static_cast<int>(bodies_.size());
  bodies_.push_back(&body);
  body.watched = body.object;
  body.watched->watchMoves(1);
  movableStale_ = true;
  insertIntoBullet(body);
}

void PhysicsWorld::insertIntoBullet(PhysicsBody& body) {
  const Groups g = groupsOf(body.kind);
  if (btRigidBody* r = body.rigid()) world_->addRigidBody(r, g.group, g.mask);
  else world_->addCollisionObject(body.bullet.get(), g.group, g.mask);
}

void PhysicsWorld::removeBody(PhysicsBody& body) {
  if (!body.inWorld()) return;
  if (body.watched) body.watched->watchMoves(-1);
  body.watched = nullptr;
  contacts_.forget(body);
  world_->removeCollisionObject(body.bullet.get());
  PhysicsBody* last = bodies_.back();
  bodies_[body.slot] = last;
  last->slot = body.slot;
  bodies_.pop_back();
  body.slot = -1;
  movableStale_ = true;
}

// A body in the world is taken out and put back so Bullet files it under its new kind; its
// contact pairs carry on.
void PhysicsWorld::setKind(PhysicsBody& body, Kind kind, float mass) {
  const bool inWorld = body.inWorld();
  if (inWorld) world_->removeCollisionObject(body.bullet.get());
  setKindFlags(body, kind, mass);
  if (inWorld) insertIntoBullet(body);
}

void PhysicsWorld::setKindFlags(PhysicsBody& body, Kind kind, float mass) {
  if (kind != body.kind) movableStale_ = true;
  body.kind = kind;
  btRigidBody* r = body.rigid();
  if (!r) return;
  int flags = r->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  switch (kind) {
    case Kind::Dynamic: {
      btVector3 inertia(0, 0, 0);
      body.shape->calculateLocalInertia(mass, inertia);
      r->setMassProps(mass, inertia);
      r->setCollisionFlags(flags);
      r->updateInertiaTensor();
      r->forceActivationState(ACTIVE_TAG);
      r->activate(true);
      break;
    }
    case Kind::Kinematic:
      r->setMassProps(0, btVector3(0, 0, 0));
      r->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
      r->setLinearVelocity(btVector3(0, 0, 0));
      r->setAngularVelocity(btVector3(0, 0, 0));
      r->setInterpolationWorldTransform(r->getWorldTransform());
      r->forceActivationState(DISABLE_DEACTIVATION);
      break;
    case Kind::Static:
    case Kind::Trigger:
      r->setMassProps(0, btVector3(0, 0, 0));
      r->setCollisionFlags(flags | btCollisionObject::CF_STATIC_OBJECT);
      break;
  }
}

void PhysicsWorld::applyKinematic(RigidBody& rb) {
  auto* rt = rb.runtime_.get();
  if (!rt || !rt->body.inWorld()) return;
  const bool kinematic = effectiveKinematic(rb);
  if (kinematic == rt->appliedKinematic) return;
  PhysicsBody& b = rt->body;
  setKind(b, kinematic ? Kind::Kinematic : Kind::Dynamic, rb.mass);
  rt->appliedKinematic = kinematic;
  rb.velocity = rt->writtenVelocity = Vec3{};
  rb.angularVelocity = rt->writtenAngularVelocity = Vec3{};
  // A pose written since the last step (a bus parked, then frozen) reaches the body now:
  // marking it synced without moving the body would leave the body at the old pose and hand
  // that pose back to the object once it is dynamic again.
  if (!(poseKeyOf(*b.object) == b.synced)) moveToObject(b);
}

// ---------------------------------------------------------------------------------------------
// Component hooks

void PhysicsWorld::colliderShown(Collider& c) { dirtyColliders_.emplace_back(&c); }

void PhysicsWorld::colliderHidden(Collider& c) {
  auto* rt = c.runtime_.get();
  if (!rt) return;
  removeBody(rt->body);
  rt->rejected = false;
  if (RigidBody* rb = rt->attachedTo.get()) {
    rt->attachedTo = nullptr;
    if (rb->isActiveAndEnabled()) dirtyRigidBodies_.emplace_back(rb);
  }
}

void PhysicsWorld::rigidBodyShown(RigidBody& rb) {
  dirtyRigidBodies_.emplace_back(&rb);
  // Colliders under it that stood alone become part of it.
  for (Collider* c : collidersOf(rb)) dirtyColliders_.emplace_back(c);
}

void PhysicsWorld::rigidBodyHidden(RigidBody& rb) {
  auto* rt = rb.runtime_.get();
  if (!rt) return;
  removeBody(rt->body);
  rt->massErrorLogged = false;
  // Colliders still shown (only the rigid body was switched off) stand alone again.
  for (Collider* c : collidersOf(rb)) {
    if (auto* crt = c->runtime_.get()) crt->attachedTo = nullptr;
    dirtyColliders_.emplace_back(c);
  }
}

}  // namespace eng
