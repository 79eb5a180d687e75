// One physics step of a gameplay-sized world, through our physics layer and by Bullet alone.
//
//   BM_LayerStep   the world built from scene objects and components: the city bus (raycast
//                  vehicle, CarController holding a steady steer), 200 static boxes, 20
//                  kinematic movers moved by their transforms and 10 trigger volumes on the
//                  bus's path. One iteration moves the movers and runs one engine frame of
//                  exactly one physics step: the bus's physicsStep hook, then the world's step
//                  (sync in, Bullet, sync out, contacts and triggers). The frame's own small
//                  overhead counts against the layer.
//   BM_BulletStep  the same world made directly in Bullet (its own vehicle raycaster, bodies
//                  moved with setWorldTransform, the same collision groups), stepped with
//                  stepSimulation.
//   BM_BulletStepWheelRaycaster
//                  the same with our WheelRaycaster for the bus's wheels: the layer's
//                  bookkeeping alone is the difference between this and BM_LayerStep.
//
// Both worlds keep driving from one iteration to the next: the bus circles at town speed
// through the triggers. At the end the program prints both medians and the ratio layer / Bullet (target:
// at most 1.25, and the layer's step under 100 us).
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BenchMedians.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"
#include "platform/physics/CarController.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastVehicle.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/WheelRaycaster.h"
#include "scenes/CityBus.h"

namespace {

constexpr float kStep = 0.02f;
constexpr int kStatics = 200, kMovers = 20, kTriggers = 10;
const eng::CarInput kDrive{.throttle = 0.5f, .steer = 0.6f};

// The city bus at town speed: it settles into a circle of about 45 m radius east of the start.
eng::VehicleSettings townBus() {
  eng::VehicleSettings s = cityBusSettings();
  s.maxSpeed = 8;
  return s;
}

// --- the world's layout, shared by both builds --------------------------------------------

struct Box {
  eng::Vec3 centre, size;
};

// Static boxes on a ring well outside the bus's circle.
Box staticBox(int i) {
  const float a = i * 2 * eng::kPi / kStatics;
  const float r = 150 + (i % 4) * 10;
  return {{r * std::cos(a), 2, r * std::sin(a)}, {4, 4, 4}};
}
// Movers sway on a ring outside the circle; where mover i is at time t.
Box moverAt(int i, float t) {
  const float a = i * 2 * eng::kPi / kMovers;
  return {{110 * std::cos(a) + 3 * std::sin(t + i), 0.9f, 110 * std::sin(a)}, {1.9f, 1.5f, 4.4f}};
}
// Trigger gates across the circle.
Box trigger(int i) { return {{5.0f + 9 * i, 2, 0}, {1, 4, 120}}; }

// --- through our layer ---------------------------------------------------------------------

struct LayerWorld {
  eng::Engine engine;
  std::vector<eng::Object*> movers;
  eng::CarController* car = nullptr;
  float t = 0;

  LayerWorld() {
    auto box = [](const std::string& name, const Box& b) -> eng::Object& {
      eng::Object& o = eng::Object::create(name);
      o.setPosition(b.centre);
      o.add<eng::BoxCollider>().size = b.size;
      return o;
    };
    box("Ground", {{0, -0.5f, 0}, {500, 1, 500}});
    for (int i = 0; i < kStatics; ++i) box("Static", staticBox(i));
    for (int i = 0; i < kMovers; ++i) {
      eng::Object& m = box("Mover", moverAt(i, 0));
      m.add<eng::RigidBody>().kinematic = true;
      movers.push_back(&m);
    }
    for (int i = 0; i < kTriggers; ++i) box("Trigger", trigger(i)).get<eng::BoxCollider>()->isTrigger = true;
    car = spawnCityBus("Bus", {0, 0, 0}, 0).get<eng::CarController>();
    car->settings = townBus();
    car->holdInput(kDrive);
    for (int i = 0; i < 50; ++i) step();  // bodies built, bus settled and rolling
  }

  // One engine frame of exactly one physics step: the bus's hook, then the world's step.
  void step() {
    t += kStep;
    for (int i = 0; i < kMovers; ++i) movers[i]->setPosition(moverAt(i, t).centre);
    engine.frame(kStep);
  }
};

// --- Bullet alone ----------------------------------------------------------------------------

struct BulletWorld {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btCollisionObject>> objects;
  std::vector<btRigidBody*> movers;
  std::unique_ptr<btVehicleRaycaster> raycaster;
  std::unique_ptr<btRaycastVehicle> vehicle;
  eng::VehicleSettings bus = townBus();
  float t = 0;

  btCollisionShape* boxShape(eng::Vec3 size) {
    shapes.push_back(std::make_unique<btBoxShape>(btVector3(size.x, size.y, size.z) * 0.5f));
    return shapes.back().get();
  }
  btRigidBody& body(float mass, btCollisionShape* shape, const btVector3& at, btVector3 inertia = {0, 0, 0}) {
    auto b = std::make_unique<btRigidBody>(mass, nullptr, shape, inertia);
    b->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
    btRigidBody& ref = *b;
    objects.push_back(std::move(b));
    return ref;
  }
  static btVector3 bt(eng::Vec3 v) { return {v.x, v.y, v.z}; }

  explicit BulletWorld(bool ourWheelRays) {
    world.setGravity(btVector3(0, -9.81f, 0));
    world.setForceUpdateAllAabbs(false);
    using namespace eng::collisionGroup;
    world.addRigidBody(&body(0, boxShape({500, 1, 500}), {0, -0.5f, 0}), kStatic, kDynamic);
    for (int i = 0; i < kStatics; ++i) {
      const Box b = staticBox(i);
      world.addRigidBody(&body(0, boxShape(b.size), bt(b.centre)), kStatic, kDynamic);
    }
    for (int i = 0; i < kMovers; ++i) {
      const Box b = moverAt(i, 0);
      btRigidBody& m = body(0, boxShape(b.size), bt(b.centre));
      m.setCollisionFlags(m.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
      m.setActivationState(DISABLE_DEACTIVATION);
      world.addRigidBody(&m, kKinematic, kDynamic | kTrigger);
      movers.push_back(&m);
    }
    for (int i = 0; i < kTriggers; ++i) {
      const Box b = trigger(i);
      auto gate = std::make_unique<btCollisionObject>();
      gate->setCollisionShape(boxShape(b.size));
      gate->setWorldTransform(btTransform(btQuaternion::getIdentity(), bt(b.centre)));
      gate->setCollisionFlags(gate->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
      world.addCollisionObject(gate.get(), kTrigger, kDynamic | kKinematic);
      objects.push_back(std::move(gate));
    }

    // The bus: its chassis box in a compound around the centre of mass, and four wheels.
    auto compound = std::make_unique<btCompoundShape>();
    compound->addChildShape(btTransform(btQuaternion::getIdentity(), bt(bus.chassisCenter - bus.centerOfMass)),
                            boxShape(bus.chassisSize));
    btVector3 inertia;
    compound->calculateLocalInertia(bus.mass, inertia);
    const float lift = bus.suspensionRestLength + bus.wheels[0].radius - bus.wheels[0].mount.y;
    btRigidBody& chassis = body(bus.mass, compound.get(), bt(bus.centerOfMass + eng::Vec3{0, lift, 0}), inertia);
    shapes.push_back(std::move(compound));
    chassis.setDamping(bus.drag / (1 + bus.drag), bus.angularDrag / (1 + bus.angularDrag));
    chassis.setActivationState(DISABLE_DEACTIVATION);
    world.addRigidBody(&chassis, kDynamic, kSolid | kTrigger);
    if (ourWheelRays) raycaster = std::make_unique<eng::WheelRaycaster>(world, chassis);
    else raycaster = std::make_unique<btDefaultVehicleRaycaster>(&world);
    vehicle = eng::buildRaycastVehicle(bus, bus.centerOfMass, chassis, *raycaster);
    world.addAction(vehicle.get());
    for (int i = 0; i < 50; ++i) step();
  }

  ~BulletWorld() {
    world.removeAction(vehicle.get());
    for (auto& o : objects) world.removeCollisionObject(o.get());
  }

  void step() {
    t += kStep;
    for (int i = 0; i < kMovers; ++i)
      movers[i]->setWorldTransform(btTransform(btQuaternion::getIdentity(), bt(moverAt(i, t).centre)));
    // The controller's rules, written out: fewer degrees at speed, no force beyond top speed.
    const float speed = vehicle->getCurrentSpeedKmHour() / 3.6f;
    const float share = std::min(std::fabs(speed) / bus.maxSpeed, 1.0f);
    const float steer = kDrive.steer * bus.maxSteerAngle * eng::lerp(1.0f, bus.highSpeedSteer, share);
    for (int i = 0; i < vehicle->getNumWheels(); ++i) {
      const eng::WheelSettings& w = bus.wheels[i];
      vehicle->setSteeringValue(w.steers ? steer * eng::kDeg2Rad : 0, i);
      vehicle->applyEngineForce(w.driven && speed < bus.maxSpeed ? kDrive.throttle * bus.maxEngineForce / 2 : 0, i);
    }
    world.stepSimulation(kStep, 0, kStep);
  }
};

void BM_LayerStep(benchmark::State& state) {
  LayerWorld w;
  for (auto _ : state) w.step();
  state.counters["bodies"] = static_cast<double>(eng::PhysicsWorld::of().bodyCount());
  state.counters["speed"] = w.car->speed();
  if (w.car->wheelsOnGround() < 4) state.SkipWithError("the bus left the road: the worlds no longer compare");
}

void bulletStep(benchmark::State& state, bool ourWheelRays) {
  BulletWorld w(ourWheelRays);
  for (auto _ : state) w.step();
  state.counters["bodies"] = w.world.getNumCollisionObjects();
  state.counters["speed"] = w.vehicle->getCurrentSpeedKmHour() / 3.6f;
  int onGround = 0;
  for (int i = 0; i < w.vehicle->getNumWheels(); ++i)
    onGround += w.vehicle->getWheelInfo(i).m_raycastInfo.m_isInContact;
  if (onGround < 4) state.SkipWithError("the bus left the road: the worlds no longer compare");
}

void BM_BulletStep(benchmark::State& state) { bulletStep(state, false); }
void BM_BulletStepWheelRaycaster(benchmark::State& state) { bulletStep(state, true); }

BENCHMARK(BM_LayerStep)->Unit(benchmark::kMicrosecond)->Apply(bench::compared);
BENCHMARK(BM_BulletStep)->Unit(benchmark::kMicrosecond)->Apply(bench::compared);
BENCHMARK(BM_BulletStepWheelRaycaster)
    ->Unit(benchmark::kMicrosecond)
    ->Apply(bench::compared);

}  // namespace

int main(int argc, char** argv) {
  std::optional<bench::Medians> medians = bench::runInterleaved(argc, argv);
  if (!medians) return 1;
  auto& m = *medians;
  std::printf("\nOne physics step, bus + %d static boxes + %d kinematic movers + %d triggers (medians of %d):\n",
              kStatics, kMovers, kTriggers, bench::kRepetitions);
  for (const char* name : {"BM_LayerStep", "BM_BulletStep", "BM_BulletStepWheelRaycaster"})
    if (m.count(name)) std::printf("  %-28s median %8.2f us\n", name, m[name]);
  auto ratio = [&](const char* bullet, const char* what) {
    if (!m.count("BM_LayerStep") || !m.count(bullet) || m[bullet] <= 0) return;
    const double r = m["BM_LayerStep"] / m[bullet];
    std::printf("  ratio layer / %s = %.3f  (target <= 1.25: %s)\n", what, r, r <= 1.25 ? "met" : "NOT met");
  };
  ratio("BM_BulletStep", "Bullet alone");
  ratio("BM_BulletStepWheelRaycaster", "Bullet with our wheel rays");
  if (m.count("BM_LayerStep"))
    std::printf("  layer step %.2f us  (target < 100 us: %s)\n", m["BM_LayerStep"],
                m["BM_LayerStep"] < 100 ? "met" : "NOT met");
  return 0;
}
