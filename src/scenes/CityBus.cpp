#include "scenes/CityBus.h"

#include "platform/engine/MeshRenderer.h"
#include "platform/physics/CarController.h"

eng::VehicleSettings cityBusSettings() {
  eng::VehicleSettings s;
  s.mass = 11000;
  s.centerOfMass = {0, 0.9f, 0};
  s.chassisSize = {2.55f, 2.6f, 12.0f};
  s.chassisCenter = {0, 1.7f, 0};  // body from 0.4 m to 3 m above the road
  s.drag = 0.005f;
  s.angularDrag = 0.3f;

  // Front axle 3.3 m ahead of the middle, rear (driven) axle 2.6 m behind: 5.9 m wheelbase.
  const float track = 1.05f, mountHeight = 0.73f, front = 3.3f, rear = -2.6f, radius = 0.5f;
  s.wheels = {
      {{-track, mountHeight, front}, radius, true, false, true, false},
      {{track, mountHeight, front}, radius, true, false, true, false},
      {{-track, mountHeight, rear}, radius, false, true, true, true},
      {{track, mountHeight, rear}, radius, false, true, true, true},
  };
  s.suspensionRestLength = 0.35f;
  s.suspensionStiffness = 20;  // about 1.4 Hz body bounce
  s.dampingCompression = 2.7f;
  s.dampingRelaxation = 4.5f;
  s.maxSuspensionTravel = 0.25f;
  s.maxSuspensionForce = 150000;
  s.tireGrip = 1.0f;
  s.rollInfluence = 0.1f;

  s.maxEngineForce = 16000;     // about 1.4 m/s^2 from rest
  s.maxReverseForce = 8000;
  s.maxSpeed = 22;              // 80 km/h
  s.maxReverseSpeed = 4;
  s.brakeForce = 66000;         // about 6 m/s^2
  s.handbrakeForce = 30000;
  s.rollingResistance = 2000;   // tyres and engine drag when coasting

  s.maxSteerAngle = 35;
  s.highSpeedSteer = 0.35f;
  s.steerSpeed = 60;
  return s;
}

eng::Object& spawnCityBus(const std::string& name, eng::Vec3 position, float yawDegrees) {
  eng::Object& bus = eng::Object::create(name);
  bus.tag = "Player";
  // The wheels hang at rest length below their mounts: lift the body so they just touch.
  const eng::VehicleSettings s = cityBusSettings();
  const float clearance = s.suspensionRestLength + s.wheels[0].radius - s.wheels[0].mount.y;
  bus.setPose(position + eng::Vec3{0, clearance, 0}, eng::Quat::euler({0, yawDegrees, 0}));
  eng::CarController::equip(bus, s);
  auto& body = bus.add<eng::MeshRenderer>();
  body.size = s.chassisSize;
  body.offset = s.chassisCenter;
  body.color = {0.95f, 0.72f, 0.10f};
  // Wheels are drawn only; the controller's rays do the rolling.
  for (size_t i = 0; i < s.wheels.size(); ++i) {
    eng::Object& wheel = eng::Object::create("Wheel" + std::to_string(i), &bus);
    wheel.setLocalPosition(s.wheels[i].mount - eng::Vec3{0, s.suspensionRestLength, 0});
    wheel.setLocalEuler({0, 0, 90});
    auto& tyre = wheel.add<eng::MeshRenderer>();
    tyre.shape = eng::MeshShape::Cylinder;
    tyre.size = {2 * s.wheels[i].radius, 0.35f, 2 * s.wheels[i].radius};
    tyre.color = {0.08f, 0.08f, 0.08f};
  }
  return bus;
}
