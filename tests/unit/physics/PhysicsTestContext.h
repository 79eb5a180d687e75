// A small world for physics tests: an engine with its physics world and a floor (top at
// y = 0), helpers to spawn bodies and the bus, and simulate(seconds) in whole physics steps
// (one frame per step). Captures the log while alive.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/physics/MobileControls.h"
#include "platform/physics/CarController.h"
#include "platform/physics/PhysicsWorld.h"

namespace eng {
inline void PrintTo(const Vec3& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }
}  // namespace eng

namespace physics_test {

constexpr float kStep = 0.02f;

// Records the physics hooks its object receives, as "begin Env", "end Player", "enter Player".
class EventProbe : public eng::Component {
 public:
  std::vector<std::string> events;
  void triggerEnter(eng::Object& other) override { events.push_back("enter " + other.tag); }
  void contactBegin(eng::Object& other) override { events.push_back("begin " + other.tag); }
  void contactEnd(eng::Object& other) override { events.push_back("end " + other.tag); }
  int count(const std::string& e) const;
  static void reflect(eng::TypeBuilder<EventProbe>&) {}
};

class PhysicsTestContext {
 public:
  PhysicsTestContext();
  ~PhysicsTestContext();
  PhysicsTestContext(const PhysicsTestContext&) = delete;
  PhysicsTestContext& operator=(const PhysicsTestContext&) = delete;

  eng::Engine engine;
  eng::Object& floor;

  eng::PhysicsWorld& world() { return eng::PhysicsWorld::of(); }
  eng::Object& staticBox(const std::string& name, eng::Vec3 centre, eng::Vec3 size,
                         const std::string& tag = "Untagged");
  eng::Object& dynamicBox(const std::string& name, eng::Vec3 centre, eng::Vec3 size, float mass,
                          const std::string& tag = "Untagged");
  // A city bus with its wheels on the floor, heading `yaw` degrees (0 along +z).
  eng::Object& bus(eng::Vec3 position = {}, float yaw = 0);
  static eng::CarController& car(eng::Object& bus) { return *bus.get<eng::CarController>(); }

  void simulate(double seconds);  // whole physics steps, rounded to the nearest
  void steps(int n);
  // Steps until `done` holds or `limit` seconds passed; the seconds it took (or limit).
  template <typename F>
  double simulateUntil(F done, double limit) {
    int n = 0;
    const int most = static_cast<int>(limit / kStep + 0.5);
    while (n < most && !done()) {
      steps(1);
      ++n;
    }
    return n * kStep;
  }

  bool logged(const std::string& text) const { return log_->contains(text); }
  int errorCount() const;
  std::string logText() const;

 private:
  std::shared_ptr<eng::CaptureSink> log_;
};

// Heading change from `from` to `to` about the vertical, in degrees (-180 .. 180).
float headingChange(float fromYaw, float toYaw);
// Degrees between the object's up axis and the world's.
float tilt(const eng::Object& o);

// Leaves the on-screen scheme as it found it: it is a setting for the whole run.
class SchemeGuard {
 public:
  ~SchemeGuard() { eng::MobileControls::settings().setType(static_cast<int>(was_)); }

 private:
  eng::MobileControlType was_ = eng::MobileControls::settings().type();
};

}  // namespace physics_test
