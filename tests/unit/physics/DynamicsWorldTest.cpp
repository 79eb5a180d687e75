// Our dynamics world walks only the objects that can move where Bullet walks every object. The
// same play in both, with static and trigger objects, falling, sleeping, pushed and removed
// bodies and the world's order shuffled by removals, must come out the same to the bit.
#include <gtest/gtest.h>

#include <btBulletDynamicsCommon.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/physics/DynamicsWorld.h"

namespace {

constexpr btScalar kStep = 1.0f / 50;

// One world and everything in it; the same calls made on two of them.
struct Play {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  std::unique_ptr<btDiscreteDynamicsWorld> world;
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btCollisionObject>> objects;
  std::vector<btRigidBody*> dynamic;
  btRigidBody* sweeper = nullptr;
  btCollisionObject* trigger = nullptr;

  explicit Play(bool ours) {
    world = ours ? std::make_unique<eng::DynamicsWorld>(&dispatcher, &broadphase, &solver, &config)
                 : std::make_unique<btDiscreteDynamicsWorld>(&dispatcher, &broadphase, &solver, &config);
    world->setGravity(btVector3(0, -9.81f, 0));
    world->setForceUpdateAllAabbs(false);
  }
  ~Play() {
    for (auto& o : objects)
      if (o->getBroadphaseHandle()) world->removeCollisionObject(o.get());
  }

  btBoxShape* box(btVector3 half) {
    shapes.push_back(std::make_unique<btBoxShape>(half));
    return static_cast<btBoxShape*>(shapes.back().get());
  }
  btRigidBody* body(btScalar mass, btVector3 half, btVector3 at) {
    btCollisionShape* shape = box(half);
    btVector3 inertia(0, 0, 0);
    if (mass > 0) shape->calculateLocalInertia(mass, inertia);
    auto b = std::make_unique<btRigidBody>(mass, nullptr, shape, inertia);
    b->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
    btRigidBody* raw = b.get();
    objects.push_back(std::move(b));
    return raw;
  }
  btRigidBody* addStatic(btVector3 half, btVector3 at) {
    btRigidBody* b = body(0, half, at);
    world->addRigidBody(b, 2, 1);
    return b;
  }
  btRigidBody* addDynamic(btVector3 at) {
    btRigidBody* b = body(20, btVector3(0.5f, 0.5f, 0.5f), at);
    world->addRigidBody(b, 1, 1 | 2 | 4 | 32);
    dynamic.push_back(b);
    return b;
  }
  btCollisionObject* addTrigger(btVector3 half, btVector3 at) {
    auto t = std::make_unique<btCollisionObject>();
    t->setCollisionShape(box(half));
    t->setCollisionFlags(t->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    t->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
    world->addCollisionObject(t.get(), 32, 1 | 4);
    objects.push_back(std::move(t));
    return objects.back().get();
  }
  void addSweeper() {
    sweeper = body(0, btVector3(0.5f, 1, 3), btVector3(-12, 1, 0));
    sweeper->setCollisionFlags((sweeper->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                               btCollisionObject::CF_KINEMATIC_OBJECT);
    sweeper->setActivationState(DISABLE_DEACTIVATION);
    world->addRigidBody(sweeper, 4, 1 | 32);
  }
  void remove(btCollisionObject* o) {
    world->removeCollisionObject(o);
    if (auto* rb = btRigidBody::upcast(o)) std::erase(dynamic, rb);
  }

  // The town of this play: a floor, rows of pillars, a trigger gate, crates dropped on the
  // floor and on pillars, and a kinematic sweeper that starts moving later and halts again; the
  // gate is moved by hand on the way.
  void build() {
    addStatic(btVector3(50, 0.5f, 50), btVector3(0, -0.5f, 0));
    for (int i = 0; i < 60; ++i) addStatic(btVector3(0.4f, 1, 0.4f), btVector3(-15.0f + i * 0.5f, 1, 6.0f + (i % 3)));
    trigger = addTrigger(btVector3(1, 2, 4), btVector3(4, 2, 0));
    for (int i = 0; i < 8; ++i) addDynamic(btVector3(-6.0f + i * 1.5f, 0.6f + (i % 2) * 2, 0.2f * i));
    addDynamic(btVector3(-10, 4, 6));  // onto a pillar
    addSweeper();
  }

  void step(int n) {
    if (n > 100 && n < 420) {  // the sweeper moves along x, pushing the crates it meets, and halts
      btTransform t = sweeper->getWorldTransform();
      t.setOrigin(t.getOrigin() + btVector3(0.08f, 0, 0));
      sweeper->setWorldTransform(t);
    }
    if (n == 300) trigger->setWorldTransform(btTransform(btQuaternion(btVector3(0, 1, 0), 0.3f), btVector3(6, 2, 1)));
    if (n == 150) remove(objects[5].get());                  // a pillar
    if (n == 200) remove(dynamic[2]);                         // a crate
    if (n == 220) addStatic(btVector3(1, 1, 1), btVector3(20, 1, 0));
    if (n == 240) addDynamic(btVector3(8, 3, 0));
    world->stepSimulation(kStep, 0, kStep);
  }
};

bool sameBits(const btTransform& a, const btTransform& b) {
  return std::memcmp(&a, &b, sizeof(btTransform)) == 0;
}

TEST(DynamicsWorld, PlaysTheSameAsBulletsOwnWorldToTheBit) {
  Play bullet(false), ours(true);
  bullet.build();
  ours.build();
  int slept = 0, moved = 0;
  for (int n = 0; n < 500; ++n) {
    bullet.step(n);
    ours.step(n);
    ASSERT_EQ(bullet.dynamic.size(), ours.dynamic.size());
    ASSERT_EQ(bullet.world->getNumCollisionObjects(), ours.world->getNumCollisionObjects());
    ASSERT_EQ(bullet.dispatcher.getNumManifolds(), ours.dispatcher.getNumManifolds()) << "step " << n;
    ASSERT_EQ(bullet.broadphase.getOverlappingPairCache()->getNumOverlappingPairs(),
              ours.broadphase.getOverlappingPairCache()->getNumOverlappingPairs())
        << "step " << n;
    for (size_t i = 0; i < bullet.dynamic.size(); ++i) {
      const btRigidBody* a = bullet.dynamic[i];
      const btRigidBody* b = ours.dynamic[i];
      ASSERT_TRUE(sameBits(a->getWorldTransform(), b->getWorldTransform())) << "crate " << i << ", step " << n;
      ASSERT_EQ(a->getActivationState(), b->getActivationState()) << "crate " << i << ", step " << n;
      ASSERT_EQ(a->getIslandTag(), b->getIslandTag()) << "crate " << i << ", step " << n;
      slept += a->getActivationState() == ISLAND_SLEEPING;
    }
    for (int i = 0; i < bullet.world->getNumCollisionObjects(); ++i) {
      const btCollisionObject* a = bullet.world->getCollisionObjectArray()[i];
      const btCollisionObject* b = ours.world->getCollisionObjectArray()[i];
      const btBroadphaseProxy* pa = a->getBroadphaseHandle();
      const btBroadphaseProxy* pb = b->getBroadphaseHandle();
      ASSERT_TRUE(std::memcmp(&pa->m_aabbMin, &pb->m_aabbMin, sizeof(btVector3)) == 0 &&
                  std::memcmp(&pa->m_aabbMax, &pb->m_aabbMax, sizeof(btVector3)) == 0)
          << "bounds of object " << i << ", step " << n;
      ASSERT_EQ(a->getIslandTag(), b->getIslandTag()) << "object " << i << ", step " << n;
    }
  }
  for (const btRigidBody* crate : bullet.dynamic) moved += crate->getWorldTransform().getOrigin().x() > 0;
  // The play did what it is for: crates fell asleep, and the sweeper pushed some along.
  EXPECT_GT(slept, 0);
  EXPECT_GT(moved, 3);
}

// A static body moved by its transform is seen once its bounds are updated, as the physics
// layer does; one taken out of the world stops holding anything up.
TEST(DynamicsWorld, StaticBodiesMovedOrRemovedAreSeen) {
  Play play(true);
  play.addStatic(btVector3(50, 0.5f, 50), btVector3(0, -0.5f, 0));
  btRigidBody* shelf = play.addStatic(btVector3(1, 0.1f, 1), btVector3(0, 3, 0));
  btRigidBody* crate = play.addDynamic(btVector3(0, 3.7f, 0));
  for (int n = 0; n < 100; ++n) play.world->stepSimulation(kStep, 0, kStep);
  EXPECT_NEAR(crate->getWorldTransform().getOrigin().y(), 3.6f, 0.05f);  // resting on the shelf

  btTransform lower = shelf->getWorldTransform();
  lower.setOrigin(btVector3(0, 2, 0));
  shelf->setWorldTransform(lower);
  play.world->updateSingleAabb(shelf);
  crate->activate(true);
  for (int n = 0; n < 100; ++n) play.world->stepSimulation(kStep, 0, kStep);
  EXPECT_NEAR(crate->getWorldTransform().getOrigin().y(), 2.6f, 0.05f);  // on the lowered shelf

  play.remove(shelf);
  crate->activate(true);
  for (int n = 0; n < 100; ++n) play.world->stepSimulation(kStep, 0, kStep);
  EXPECT_NEAR(crate->getWorldTransform().getOrigin().y(), 0.5f, 0.05f);  // on the floor
}

}  // namespace
