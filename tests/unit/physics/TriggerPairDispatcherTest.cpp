// Trigger pairs that have settled skip their narrowphase. The same play through Bullet's own
// dispatcher and through ours, with crates falling into trigger volumes and sleeping there, a
// kinematic compound that drives into a volume, halts and drives on, a volume moved by hand and
// one taken away, must leave every manifold holding the same contacts, to the bit, at every step.
#include <gtest/gtest.h>

#include <btBulletDynamicsCommon.h>

#include <cstring>
#include <memory>
#include <vector>

#include "platform/physics/DynamicsWorld.h"
#include "platform/physics/FixedSetBroadphase.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/TriggerPairDispatcher.h"

namespace {

constexpr btScalar kStep = 1.0f / 50;
using eng::collisionGroup::kDynamic;
using eng::collisionGroup::kKinematic;
using eng::collisionGroup::kSolid;
using eng::collisionGroup::kStatic;
using eng::collisionGroup::kTrigger;

struct Play {
  btDefaultCollisionConfiguration config;
  std::unique_ptr<btCollisionDispatcher> dispatcher;
  eng::FixedSetBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  std::unique_ptr<eng::DynamicsWorld> world;
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btCollisionObject>> objects;
  std::vector<btCollisionObject*> triggers;
  btRigidBody* bus = nullptr;

  explicit Play(bool ours) {
    if (ours) dispatcher = std::make_unique<eng::TriggerPairDispatcher>(&config);
    else dispatcher = std::make_unique<btCollisionDispatcher>(&config);
    world = std::make_unique<eng::DynamicsWorld>(dispatcher.get(), &broadphase, &solver, &config);
    world->setGravity(btVector3(0, -9.81f, 0));
    world->setForceUpdateAllAabbs(false);

    body(0, box(btVector3(60, 0.5f, 60)), at(0, -0.5f, 0), kStatic, kDynamic);
    trigger(box(btVector3(3, 2, 3)), at(0, 2, 0));
    trigger(shape<btSphereShape>(2.5f), at(10, 1, 0));
    trigger(box(btVector3(2, 1.5f, 4)), at(-12, 1.5f, 0));  // the bus's stop
    // Crates dropped into the first two volumes (some onto others), one across a volume's side.
    for (int i = 0; i < 6; ++i) body(20, box(btVector3(0.4f, 0.4f, 0.4f)), at(-1.5f + 0.6f * i, 1 + 0.9f * i, 0.3f * i), kDynamic, kSolid | kTrigger);
    body(20, box(btVector3(0.5f, 0.5f, 0.5f)), at(10.2f, 3, 0.1f), kDynamic, kSolid | kTrigger);
    body(20, shape<btSphereShape>(0.5f), at(3.2f, 2, -1), kDynamic, kSolid | kTrigger);
    // The bus: a chassis and a roof in one compound, moved by its transform.
    auto* compound = shape<btCompoundShape>();
    compound->addChildShape(at(0, 1, 0), box(btVector3(1.2f, 0.8f, 3)));
    compound->addChildShape(at(0, 2.1f, 0.5f), box(btVector3(1, 0.3f, 2)));
    bus = body(0, compound, at(-30, 0.2f, 0), kKinematic, kDynamic | kTrigger, btCollisionObject::CF_KINEMATIC_OBJECT);
  }
  ~Play() {
    for (auto& o : objects)
      if (o->getBroadphaseHandle()) world->removeCollisionObject(o.get());
  }

  static btTransform at(btScalar x, btScalar y, btScalar z) { return btTransform(btQuaternion::getIdentity(), btVector3(x, y, z)); }
  template <typename S, typename... A>
  S* shape(A... a) {
    shapes.push_back(std::make_unique<S>(a...));
    return static_cast<S*>(shapes.back().get());
  }
  btBoxShape* box(btVector3 half) { return shape<btBoxShape>(half); }
  btRigidBody* body(btScalar mass, btCollisionShape* s, const btTransform& pose, int group, int mask, int kinematic = 0) {
    btVector3 inertia(0, 0, 0);
    if (mass > 0) s->calculateLocalInertia(mass, inertia);
    auto b = std::make_unique<btRigidBody>(mass, nullptr, s, inertia);
    b->setWorldTransform(pose);
    if (kinematic) {
      b->setCollisionFlags((b->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) | kinematic);
      b->setActivationState(DISABLE_DEACTIVATION);
    }
    btRigidBody* raw = b.get();
    objects.push_back(std::move(b));
    world->addRigidBody(raw, group, mask);
    return raw;
  }
  void trigger(btCollisionShape* s, const btTransform& pose) {
    auto t = std::make_unique<btCollisionObject>();
    t->setCollisionShape(s);
    t->setCollisionFlags(t->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    t->setWorldTransform(pose);
    triggers.push_back(t.get());
    world->addCollisionObject(t.get(), kTrigger, kDynamic | kKinematic);
    objects.push_back(std::move(t));
  }

  void step(int n) {
    // The bus drives to the stop, halts there, then drives on; it turns a little on the way.
    btScalar x = bus->getWorldTransform().getOrigin().x();
    if (n < 200 || n >= 320) x += 0.1f;
    bus->setWorldTransform(btTransform(btQuaternion(btVector3(0, 1, 0), x * 0.01f), btVector3(x, 0.2f, 0)));
    if (n == 400) {  // the first volume is moved by hand, off some of the crates resting in it
      triggers[0]->setWorldTransform(at(1.5f, 2, 0));
      world->updateSingleAabb(triggers[0]);
    }
    if (n == 450) world->removeCollisionObject(triggers[1]);
    world->stepSimulation(kStep, 0, kStep);
  }

  // Each manifold's objects (by their place in the play), number of points and points.
  std::vector<btScalar> contacts() const {
    std::vector<btScalar> out;
    auto index = [&](const btCollisionObject* o) {
      for (size_t i = 0; i < objects.size(); ++i)
        if (objects[i].get() == o) return static_cast<btScalar>(i);
      return btScalar(-1);
    };
    for (int m = 0; m < dispatcher->getNumManifolds(); ++m) {
      const btPersistentManifold* manifold = dispatcher->getManifoldByIndexInternal(m);
      out.insert(out.end(), {index(manifold->getBody0()), index(manifold->getBody1()),
                             static_cast<btScalar>(manifold->getNumContacts())});
      for (int i = 0; i < manifold->getNumContacts(); ++i) {
        const btManifoldPoint& p = manifold->getContactPoint(i);
        for (const btVector3* v : {&p.m_positionWorldOnA, &p.m_positionWorldOnB, &p.m_normalWorldOnB, &p.m_localPointA})
          out.insert(out.end(), v->m_floats, v->m_floats + 3);
        out.push_back(p.m_distance1);
      }
    }
    return out;
  }
};

bool sameBits(const std::vector<btScalar>& a, const std::vector<btScalar>& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(btScalar)) == 0;
}

TEST(TriggerPairDispatcher, LeavesEveryManifoldAsBulletsOwnDispatcherDoes) {
  Play bullet(false), ours(true);
  int touchingSteps = 0, busInStop = 0, slept = 0;
  for (int n = 0; n < 600; ++n) {
    bullet.step(n);
    ours.step(n);
    ASSERT_EQ(bullet.dispatcher->getNumManifolds(), ours.dispatcher->getNumManifolds()) << "step " << n;
    ASSERT_TRUE(sameBits(bullet.contacts(), ours.contacts())) << "step " << n;
    for (size_t i = 0; i < bullet.objects.size(); ++i) {
      const btTransform& a = bullet.objects[i]->getWorldTransform();
      const btTransform& b = ours.objects[i]->getWorldTransform();
      ASSERT_EQ(std::memcmp(&a, &b, sizeof(a)), 0) << "object " << i << ", step " << n;
      slept += bullet.objects[i]->getActivationState() == ISLAND_SLEEPING;
    }
    for (int m = 0; m < bullet.dispatcher->getNumManifolds(); ++m) {
      const btPersistentManifold* manifold = bullet.dispatcher->getManifoldByIndexInternal(m);
      if (manifold->getNumContacts() == 0) continue;
      ++touchingSteps;
      busInStop += manifold->getBody0() == bullet.bus || manifold->getBody1() == bullet.bus;
    }
  }
  // The play did what it is for: crates slept in the volumes, the halted bus sat in its stop,
  // and settled pairs were left out.
  EXPECT_GT(slept, 1000);
  EXPECT_GT(busInStop, 150);
  EXPECT_GT(touchingSteps, 2000);
  EXPECT_GT(static_cast<eng::TriggerPairDispatcher&>(*ours.dispatcher).sparedRuns(), 1000u);
}

}  // namespace
