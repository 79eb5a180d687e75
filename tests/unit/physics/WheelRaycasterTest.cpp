// The wheel rays keep the fixed set's bodies near each wheel between steps. Through a world whose
// bodies fall asleep, wake, move, appear and disappear, every ray must find exactly what the same
// rays find through Bullet's own ray test, in a twin world played the same way.
#include <gtest/gtest.h>

#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "platform/physics/FixedSetBroadphase.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/WheelRaycaster.h"

namespace {

constexpr btScalar kStep = 1.0f / 50;
using eng::collisionGroup::kDynamic;
using eng::collisionGroup::kKinematic;
using eng::collisionGroup::kStatic;

// A town of ground tiles and kerbs at slightly different heights (no two at one level), some
// turned; crates that fall and sleep on them; a kinematic sweeper crossing; a car's body whose
// four wheels drive a loop. Static bodies are moved by hand, removed and added on the way.
struct Play {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  std::unique_ptr<btBroadphaseInterface> broadphase;
  btSequentialImpulseConstraintSolver solver;
  std::unique_ptr<btDiscreteDynamicsWorld> world;
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  std::vector<btRigidBody*> statics, crates;
  btRigidBody* sweeper = nullptr;
  btRigidBody* chassis = nullptr;
  std::unique_ptr<eng::WheelRaycaster> rays;
  std::mt19937 rng{7};

  explicit Play(bool kept) {
    if (kept) broadphase = std::make_unique<eng::FixedSetBroadphase>();
    else broadphase = std::make_unique<btDbvtBroadphase>();
    world = std::make_unique<btDiscreteDynamicsWorld>(&dispatcher, broadphase.get(), &solver, &config);
    world->setGravity(btVector3(0, -9.81f, 0));
    world->setForceUpdateAllAabbs(false);
    for (int i = 0; i < 120; ++i) {
      const btTransform at(btQuaternion(btVector3(0, 1, 0), uniform(0, 3)),
                           btVector3(uniform(-60, 60), uniform(-0.4f, 0.4f), uniform(-60, 60)));
      statics.push_back(add(0, btVector3(uniform(1, 12), uniform(0.1f, 0.6f), uniform(1, 12)), at, kStatic, kDynamic));
    }
    add(0, btVector3(80, 0.5f, 80), at(btVector3(0, -1.3f, 0)), kStatic, kDynamic);
    for (int i = 0; i < 30; ++i)
      crates.push_back(add(2, btVector3(0.5f, 0.5f, 0.5f), at(btVector3(uniform(-45, 45), uniform(2, 6), uniform(-45, 45))),
                           kDynamic, kDynamic | kStatic | kKinematic));
    sweeper = add(0, btVector3(3, 1, 0.5f), at(btVector3(-50, 0.5f, 0)), kKinematic, kDynamic);
    sweeper->setCollisionFlags(sweeper->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    sweeper->setActivationState(DISABLE_DEACTIVATION);
    chassis = add(0, btVector3(1, 0.5f, 2), at(btVector3(0, 1.5f, 0)), kKinematic, kDynamic);
    rays = std::make_unique<eng::WheelRaycaster>(*world, *chassis);
  }
  ~Play() {
    for (auto& b : bodies)
      if (b->getBroadphaseHandle()) world->removeRigidBody(b.get());
  }

  float uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
  static btTransform at(btVector3 p) { return btTransform(btQuaternion::getIdentity(), p); }
  btRigidBody* add(btScalar mass, btVector3 half, const btTransform& pose, int group, int mask) {
    shapes.push_back(std::make_unique<btBoxShape>(half));
    btVector3 inertia(0, 0, 0);
    if (mass > 0) shapes.back()->calculateLocalInertia(mass, inertia);
    bodies.push_back(std::make_unique<btRigidBody>(mass, nullptr, shapes.back().get(), inertia));
    btRigidBody* b = bodies.back().get();
    b->setWorldTransform(pose);
    world->addRigidBody(b, group, mask);
    return b;
  }
  int indexOf(const void* body) const {
    for (size_t i = 0; i < bodies.size(); ++i)
      if (bodies[i].get() == body) return static_cast<int>(i);
    return -1;
  }

  btVector3 centre(int step) const {
    const float a = step * 0.004f;
    return btVector3(45 * std::cos(a), 0, 45 * std::sin(a));
  }
  void step(int n) {
    if (n % 100 == 50) {
      btRigidBody* s = statics[n % statics.size()];
      btTransform t = s->getWorldTransform();
      t.setOrigin(t.getOrigin() + btVector3(2, 0, 1));
      s->setWorldTransform(t);
      world->updateSingleAabb(s);
    }
    if (n % 300 == 150) {
      world->removeRigidBody(statics.back());
      statics.pop_back();
    }
    if (n % 400 == 200)
      statics.push_back(add(0, btVector3(4, 0.3f, 4), at(centre(n) + btVector3(6, 0.1f, 0)), kStatic, kDynamic));
    if (n == 700)
      for (btRigidBody* c : crates) c->activate(true);
    sweeper->setWorldTransform(at(btVector3(-50 + (n % 500) * 0.2f, 0.5f, 45 * std::sin(n * 0.004f))));
    chassis->setWorldTransform(at(centre(n) + btVector3(0, 1.5f, 0)));
    world->stepSimulation(kStep, 0, kStep);
  }

  struct Ray {
    int ground;
    btScalar fraction;
    btVector3 point, normal;
  };
  Ray cast(int n, int wheel) {
    const btVector3 from = centre(n) + btVector3((wheel & 1) ? 1.1f : -1.1f, 1, (wheel & 2) ? 2.0f : -2.0f);
    btVehicleRaycaster::btVehicleRaycasterResult r;
    void* ground = rays->castRay(from, from - btVector3(0, 1.5f, 0), r);
    return {ground ? indexOf(ground) : -1, r.m_distFraction, r.m_hitPointInWorld, r.m_hitNormalInWorld};
  }
};

TEST(WheelRaycaster, FindsWhatBulletsOwnRayTestFindsAsTheFixedSetChanges) {
  Play kept(true), bullet(false);
  const auto& fixedSet = static_cast<eng::FixedSetBroadphase&>(*kept.broadphase);
  const uint64_t generationAtStart = fixedSet.fixedSetGeneration();
  int hits = 0, cast = 0;
  for (int n = 0; n < 1500; ++n) {
    kept.step(n);
    bullet.step(n);
    for (int wheel = 0; wheel < 4; ++wheel, ++cast) {
      const Play::Ray got = kept.cast(n, wheel), want = bullet.cast(n, wheel);
      ASSERT_EQ(got.ground, want.ground) << "step " << n << " wheel " << wheel;
      if (want.ground < 0) continue;
      ++hits;
      ASSERT_EQ(got.fraction, want.fraction) << "step " << n << " wheel " << wheel;
      ASSERT_EQ(got.point, want.point) << "step " << n << " wheel " << wheel;
      ASSERT_EQ(got.normal, want.normal) << "step " << n << " wheel " << wheel;
    }
  }
  EXPECT_GT(hits, cast / 2);
  EXPECT_GT(fixedSet.fixedSetGeneration(), generationAtStart);  // the set did change on the way
  // The crates came to rest in the fixed set and woke again.
  EXPECT_GT(static_cast<eng::FixedSetBroadphase&>(*kept.broadphase).m_sets[1].m_leaves, 100);
}

}  // namespace
