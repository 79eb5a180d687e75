/*
 * Builds and drives the world that the physics tests share. A dynamic box is a static one given a
 * RigidBody, so both come from one builder. Time advances through steps, one engine frame of kStep
 * each, and simulate turns seconds into such steps. The error count and log text are read from a
 * sink attached for the context's lifetime.
 */
#include "PhysicsTestContext.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/Colliders.h"
#include "platform/physics/RigidBody.h"
#include "scenes/CityBus.h"

using namespace eng;

namespace physics_test {

ENG_REGISTER_TYPE(EventProbe);

int EventProbe::count(const std::string& e) const {
  int n = 0;
  for (const auto& x : events) n += x == e;
  return n;
}

namespace {
std::shared_ptr<CaptureSink> capture() {
  auto sink = std::make_shared<CaptureSink>();
  Log::addSink(sink);
  return sink;
}
}  // namespace

// The engine is declared before the floor and so exists when staticBox runs; the sink comes last
// and misses what was logged while both were made.
PhysicsTestContext::PhysicsTestContext()
    : floor(staticBox("Floor", {0, -0.5f, 0}, {2000, 1, 2000})), log_(capture()) {}

PhysicsTestContext::~PhysicsTestContext() { Log::removeSink(log_); }

Object& PhysicsTestContext::staticBox(const std::string& name, Vec3 centre, Vec3 size, const std::string& tag) {
  Object& o = Object::create(name);
  o.tag = tag;
  o.setPosition(centre);
  o.add<BoxCollider>().size = size;
  return o;
}

Object& PhysicsTestContext::dynamicBox(const std::string& name, Vec3 centre, Vec3 size, float mass,
                                       const std::string& tag) {
  Object& o = staticBox(name, centre, size, tag);
  o.add<RigidBody>().mass = mass;
  return o;
}

Object& PhysicsTestContext::bus(Vec3 position, float yaw) { return spawnCityBus("Bus", position, yaw); }

void PhysicsTestContext::steps(int n) { engine.runFrames(n, kStep); }
// Rounded, not truncated, since a quotient just under a whole number would lose a step.
void PhysicsTestContext::simulate(double seconds) { steps(static_cast<int>(std::lround(seconds / kStep))); }

int PhysicsTestContext::errorCount() const {
  int n = 0;
  for (const auto& l : log_->lines()) n += l.level == LogLevel::Error;
  return n;
}

std::string PhysicsTestContext::logText() const {
  std::string s;
  for (const auto& l : log_->lines()) s += l.text + "\n";
  return s;
}

float headingChange(float fromYaw, float toYaw) {
  // fmod keeps the sign and leaves less than a full turn: from 350 to 10 gives -340, which becomes
  // 20.
  float d = std::fmod(toYaw - fromYaw, 360.0f);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return d;
}

// Rounding can push up().y slightly past 1, where acos gives NaN.
float tilt(const Object& o) { return std::acos(std::clamp(o.up().y, -1.0f, 1.0f)) * kRad2Deg; }

}  // namespace physics_test
