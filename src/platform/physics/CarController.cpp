/*
 * Keeps a Bullet raycast vehicle in step with the object's rigid body and feeds it the driver's
 * inputs. Each physicsStep() first drops a vehicle whose body has changed, builds one if it can,
 * and only then runs drive() and watchUpright(). These share the Runtime, which physicsStep()
 * makes on first use; buildVehicle(), drive() and watchUpright() rely on it being there. Scripted
 * input enters through holdInput() and releaseInput(), which also pass it to a running recording,
 * and the replay channel calls the same two methods.
 */
#include "platform/physics/CarController.h"

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/RecordTap.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/DrivingDevices.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastVehicle.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/WheelRaycaster.h"

namespace eng {

// The vehicle is declared after the raycaster it points to, so it is destroyed first. `world` is
// the one the vehicle was added to, kept so that dropVehicle() removes it from the same place.
struct CarController::Runtime {
  PhysicsWorld* physics = nullptr;  // the engine's, found once: a search of its systems
  std::unique_ptr<WheelRaycaster> raycaster;
  std::unique_ptr<btRaycastVehicle> vehicle;
  btRigidBody* chassis = nullptr;
  btDynamicsWorld* world = nullptr;
  std::vector<WheelSettings> wheels;  // as the vehicle was built with them
  float steerDegrees = 0;
  float resetTimer = 0;
  bool settingsRejected = false;  // the reason is logged once
  bool inputProblemLogged = false;
};

CarController::CarController() = default;
// A copy drives with the same settings and inputs, but holds nothing for a script.
CarController::CarController(const CarController& o)
    : Component(o), settings(o.settings), input(o.input), windSound(o.windSound) {}
CarController::~CarController() = default;

CarController* CarController::active() { return active_.get(); }

CarController& CarController::equip(Object& o, const VehicleSettings& s) {
  auto& rb = o.add<RigidBody>();
  rb.mass = s.mass;
  rb.centerOfMass = s.centerOfMass;
  rb.drag = s.drag;
  rb.angularDrag = s.angularDrag;
  auto& chassis = o.add<BoxCollider>();
  chassis.size = s.chassisSize;
  chassis.center = s.chassisCenter;
  auto& car = o.add<CarController>();
  car.settings = s;
  return car;
}

// ---------------------------------------------------------------------------------------------
// Lifecycle

void CarController::created() { active_ = this; }

// Clearing the rejection lets the next showing try the settings again, and log again if they are
// still wrong.
void CarController::hidden() {
  dropVehicle();
  if (auto* rt = runtime_.get()) rt->settingsRejected = false;
}

void CarController::physicsStep() {
  Runtime& rt = runtime_.make();
  if (!rt.physics) rt.physics = &PhysicsWorld::of();
  rt.physics->flush();
  RigidBody* rb = rigidBody();
  btRigidBody* chassis = rb && rb->simulated() ? rb->bulletBody() : nullptr;
  // The vehicle refers to the very btRigidBody it was built on, so any other pointer, null
  // included, ends it before this step can use it. If there is a new body, the next line builds on
  // it at once.
  if (rt.vehicle && rt.chassis != chassis) dropVehicle();  // frozen, or out of the world
  if (!rt.vehicle && chassis && !rt.settingsRejected) buildVehicle(*rb);
  if (!rt.vehicle) return;
  const float dt = Engine::current().time().delta;
  drive(dt);
  watchUpright(dt);
}

void CarController::buildVehicle(RigidBody& rb) {
  Runtime& rt = *runtime_;
  std::string why = settings.problem();
  if (!why.empty()) {
    Log::error("CarController on " + object().path() + ": " + why + "; it cannot drive");
    rt.settingsRejected = true;
    return;
  }
  btRigidBody* chassis = rb.bulletBody();
  rt.world = &rt.physics->bullet();
  rt.raycaster = std::make_unique<WheelRaycaster>(*rt.world, *chassis);

  rt.vehicle = buildRaycastVehicle(settings, rb.centerOfMass, *chassis, *rt.raycaster);
  // A vehicle must never fall asleep: it would stop answering its inputs.
  chassis->forceActivationState(DISABLE_DEACTIVATION);
  rt.world->addAction(rt.vehicle.get());
  rt.chassis = chassis;
  // drive() numbers Bullet's wheels by this copy, so editing settings.wheels later cannot put its
  // indices out of step with the built vehicle.
  rt.wheels = settings.wheels;
  rt.steerDegrees = 0;
}

// The order matters: the world holds a plain pointer to the action and would call it in the next
// step, so it is removed before the vehicle is destroyed, and the raycaster goes last because the
// vehicle points to it. Without a vehicle nothing happens.
void CarController::dropVehicle() {
  Runtime* rt = runtime_.get();
  if (!rt || !rt->vehicle) return;
  rt->world->removeAction(rt->vehicle.get());
  rt->vehicle.reset();
  rt->raycaster.reset();
  rt->chassis = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Driving

// Scripted driving (the `drive` command, the autopilot) comes from outside the game: a record
// keeps each hold and release made between frames, and a replay makes them again.
namespace {
constexpr const char* kCarChannel = "car";

// A hold is 'h' and the four values' bytes (the autopilot holds a new input every frame, so
// it is kept small); a release is 'r'.
std::string encodeHeld(const CarInput& in) {
  // With floats of 4 bytes this is 14 bytes: the tag at 0, throttle at 1, brake at 5, steer at 9
  // and the handbrake at 13. Filling with 'h' sets the tag; the rest is overwritten.
  std::string bytes(1 + 3 * sizeof(float) + 1, 'h');
  std::memcpy(&bytes[1], &in.throttle, sizeof(float));
  std::memcpy(&bytes[1 + sizeof(float)], &in.brake, sizeof(float));
  std::memcpy(&bytes[1 + 2 * sizeof(float)], &in.steer, sizeof(float));
  bytes.back() = in.handbrake ? 1 : 0;
  return bytes;
}

// The constant exists for its initializer, which registers the channel during static
// initialization.
[[maybe_unused]] const bool replayChannel = [] {
  registerReplayChannel(kCarChannel, [](const std::string& payload) {
    CarController* car = CarController::active();
    if (!car) return;
    // The expected length comes from encodeHeld() itself, so it follows a change of layout, but
    // the offsets below must be changed by hand. Any other payload, "r" included, releases the
    // input.
    if (payload.size() == encodeHeld({}).size() && payload[0] == 'h') {
      CarInput in;
      std::memcpy(&in.throttle, &payload[1], sizeof(float));
      std::memcpy(&in.brake, &payload[1 + sizeof(float)], sizeof(float));
      std::memcpy(&in.steer, &payload[1 + 2 * sizeof(float)], sizeof(float));
      in.handbrake = payload.back() != 0;
      car->holdInput(in);
    } else {
      car->releaseInput();
    }
  });
  return true;
}();
}  // namespace

// The values are recorded and held as given; drive() limits them at each step, in a replay too.
void CarController::holdInput(const CarInput& held) {
  if (RecordTap* tap = recordingTap()) tap->channel(kCarChannel, encodeHeld(held));
  held_ = held;
}

void CarController::releaseInput() {
  if (RecordTap* tap = recordingTap()) tap->channel(kCarChannel, "r");
  held_.reset();
}

CarInput CarController::effectiveInput() const {
  if (held_) return *held_;
  return strongest(input, readDrivingDevices(Engine::current().input, speed()));
}

void CarController::drive(float dt) {
  Runtime& rt = *runtime_;
  const VehicleSettings& s = settings;
  std::string problem;
  const CarInput in = sanitized(effectiveInput(), &problem);
  if (!problem.empty() && !rt.inputProblemLogged)
    Log::error("CarController on " + object().path() + ": " + problem + "; it counts as 0");
  // The flag follows the current step, so a lasting problem is logged once and a step with good
  // input arms the message again.
  rt.inputProblemLogged = !problem.empty();

  // Steering: fewer degrees at speed, and the wheels turn at a limited rate.
  const float v = speed();
  // With a maxSpeed of 20 and a highSpeedSteer of 0.4, driving at 10 gives a share of 0.5 and a
  // factor of 0.7, so a maxSteerAngle of 30 allows 21 degrees. Reversing counts the same.
  const float speedShare = std::clamp(std::fabs(v) / s.maxSpeed, 0.0f, 1.0f);
  const float target = in.steer * s.maxSteerAngle * lerp(1.0f, s.highSpeedSteer, speedShare);
  const float turn = s.steerSpeed * dt;
  // A steerSpeed of 120 and a step of 0.02 s let the wheels turn at most 2.4 degrees towards the
  // target.
  rt.steerDegrees += std::clamp(target - rt.steerDegrees, -turn, turn);

  // The brake pedal cuts the engine; Bullet would ignore a wheel's brake while it drives.
  float force = 0;
  if (in.brake <= 0) {
    if (in.throttle > 0 && v < s.maxSpeed) force = in.throttle * s.maxEngineForce;
    else if (in.throttle < 0 && v > -s.maxReverseSpeed) force = in.throttle * s.maxReverseForce;
  }
  // Throttle held at the speed limit gives no force but is not coasting, so rolling resistance
  // stays off there.
  const bool coasting = in.throttle == 0 && in.brake <= 0 && !in.handbrake;

  // Each total is shared equally among the wheels that take part. A wheel divides by a count only
  // when it was counted itself, so the divisor is at least 1.
  int driven = 0, braking = 0, handbraking = 0;
  for (const WheelSettings& w : rt.wheels) {
    driven += w.driven;
    braking += w.brakes;
    handbraking += w.handbrake;
  }
  const int n = static_cast<int>(rt.wheels.size());
  for (int i = 0; i < n; ++i) {
    const WheelSettings& w = rt.wheels[i];
    float brakeForce = 0;
    // A brakeForce of 8000 on four braking wheels is 2000 each at full pedal, which becomes an
    // impulse of 40 in a step of 0.02 s.
    if (w.brakes) brakeForce += in.brake * s.brakeForce / braking;
    if (w.handbrake && in.handbrake) brakeForce += s.handbrakeForce / handbraking;
    if (coasting) brakeForce += s.rollingResistance / n;
    rt.vehicle->setSteeringValue(w.steers ? rt.steerDegrees * kDeg2Rad : 0, i);
    rt.vehicle->applyEngineForce(w.driven ? force / driven : 0, i);
    // Bullet takes a wheel's brake as the impulse it may spend in one step.
    rt.vehicle->setBrake(brakeForce * dt, i);
  }
}

// ---------------------------------------------------------------------------------------------
// Resets

void CarController::watchUpright(float dt) {
  Runtime& rt = *runtime_;
  const VehicleSettings& s = settings;
  // A delay of zero, below zero or NaN turns the automatic reset off.
  if (!(s.autoResetDelay > 0)) return;
  // The y of the up axis is the cosine of the tilt: with a limit of 60 degrees the vehicle counts
  // as lying once it falls below 0.5.
  const bool lying = object().up().y < std::cos(s.autoResetTilt * kDeg2Rad);
  const RigidBody* rb = rigidBody();
  const bool still = rb && rb->velocity.length() < s.autoResetMaxSpeed;
  // The wait must be unbroken: one step upright or moving starts it again from 0.
  if (!lying || !still) {
    rt.resetTimer = 0;
    return;
  }
  rt.resetTimer += dt;
  if (rt.resetTimer >= s.autoResetDelay) uprightReset({0, s.autoResetLift, 0});
}

void CarController::customReset() { uprightReset({-2, 1, 0}); }

// The offset is in world axes, whatever the heading. A rigid body is teleported and stopped, so it
// does not carry its old motion into the new place; without one only the object's pose changes.
void CarController::uprightReset(Vec3 offset) {
  Object& o = object();
  const Quat upright = Quat::euler({0, o.euler().y, 0});
  const Vec3 p = o.position() + offset;
  if (RigidBody* rb = rigidBody()) {
    rb->teleport(p, upright);
    rb->setVelocity({});
    rb->setAngularVelocity({});
  } else {
    o.setPose(p, upright);
  }
  Runtime& rt = runtime_.make();
  rt.resetTimer = 0;
  // Puts the springs back to rest length, so compression from the old place does not push the
  // vehicle at the new one.
  if (rt.vehicle) rt.vehicle->resetSuspension();
}

// ---------------------------------------------------------------------------------------------
// State

// The one found last stays the first rigid body of the object while it is still among its
// components (they are only ever added behind it), and comparing pointers costs far less than
// the search.
RigidBody* CarController::rigidBody() const {
  if (RigidBody* rb = rigidBody_.get())
    for (const auto& c : object().components())
      if (c.get() == rb) return rb;
  // Reached on the first call, when the remembered body is gone, and on every call while the
  // object has none.
  RigidBody* rb = object().get<RigidBody>();
  rigidBody_ = rb;
  return rb;
}
bool CarController::drivable() const { return runtime_ && runtime_->vehicle; }

// Only the part of the velocity along the forward axis counts, so a pure sideways slide reads 0,
// as does an object without a body.
float CarController::speed() const {
  const RigidBody* rb = rigidBody();
  return rb ? dot(rb->velocity, object().forward()) : 0;
}

float CarController::resetTimer() const { return runtime_ ? runtime_->resetTimer : 0; }
// steerDegrees keeps its last value after dropVehicle() and is cleared only by the next build,
// hence the check for a vehicle.
float CarController::steerAngle() const { return drivable() ? runtime_->steerDegrees : 0; }

int CarController::wheelsOnGround() const {
  if (!drivable()) return 0;
  int n = 0;
  for (int i = 0; i < runtime_->vehicle->getNumWheels(); ++i)
    n += runtime_->vehicle->getWheelInfo(i).m_raycastInfo.m_isInContact;
  return n;
}

std::optional<float> CarController::suspensionLength(int wheel) const {
  if (!drivable() || wheel < 0 || wheel >= runtime_->vehicle->getNumWheels()) return std::nullopt;
  return static_cast<float>(runtime_->vehicle->getWheelInfo(wheel).m_raycastInfo.m_suspensionLength);
}

ENG_REGISTER_TYPE(CarController);

void CarController::reflect(TypeBuilder<CarController>& t) {
  t.instance(&active_)
      .field("windSound", &CarController::windSound)
      .readOnly<float>("speed", [](const CarController& c) { return c.speed(); })
      .readOnly<float>("resetTimer", [](const CarController& c) { return c.resetTimer(); })
      .readOnly<float>("steerAngle", [](const CarController& c) { return c.steerAngle(); })
      .readOnly<int>("wheelsOnGround", [](const CarController& c) { return c.wheelsOnGround(); })
      .readOnly<bool>("inputHeld", [](const CarController& c) { return c.inputHeld(); })
      .op("customReset", &CarController::customReset)
      .op("setWindSound", &CarController::setWindSound)
      .op("releaseInput", &CarController::releaseInput);
}

}  // namespace eng
