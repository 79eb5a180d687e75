// The tuning of a raycast vehicle as plain data: a bus is described by numbers, not programmed.
// Positions are in the vehicle object's frame (x right, y up, z forward; the origin on the
// ground under the middle of the body).
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace eng {

struct WheelSettings {
  Vec3 mount;             // top of the suspension; the wheel hangs below it
  float radius = 0.5f;    // m
  bool steers = false;
  bool driven = false;
  bool brakes = true;
  bool handbrake = false;
};

struct VehicleSettings {
  // --- body -----------------------------------------------------------------------------------
  float mass = 1500;                   // kg
  Vec3 centerOfMass{0, 0.5f, 0};       // keep it low: it decides how easily the vehicle rolls over
  Vec3 chassisSize{1.8f, 1.2f, 4.2f};  // the collision box of the body
  Vec3 chassisCenter{0, 1.0f, 0};
  float drag = 0.01f;                  // per second (air)
  float angularDrag = 0.5f;

  // --- wheels and suspension ------------------------------------------------------------------
  std::vector<WheelSettings> wheels;
  float suspensionRestLength = 0.3f;   // m
  float suspensionStiffness = 20;      // spring rate per kg of vehicle (Bullet's convention), 1/s^2
  float dampingCompression = 2.5f;     // per kg of vehicle, 1/s
  float dampingRelaxation = 4.0f;
  float maxSuspensionTravel = 0.25f;   // m
  float maxSuspensionForce = 60000;    // N per wheel
  float tireGrip = 1.5f;               // friction coefficient of the tyres
  float rollInfluence = 0.1f;          // 0: cornering forces cannot roll the body, 1: fully

  // --- drive ----------------------------------------------------------------------------------
  float maxEngineForce = 5000;         // N at full throttle, shared by the driven wheels
  float maxReverseForce = 2500;
  float maxSpeed = 40;                 // m/s ahead; the engine gives nothing beyond
  float maxReverseSpeed = 8;           // m/s backwards
  float brakeForce = 12000;            // N at full brake, shared by the braking wheels
  float handbrakeForce = 8000;         // N, shared by the handbrake wheels
  float rollingResistance = 300;       // N against rolling when coasting (no throttle, no brake)

  // --- steering -------------------------------------------------------------------------------
  float maxSteerAngle = 35;            // degrees at a standstill
  float highSpeedSteer = 0.4f;         // share of maxSteerAngle left at maxSpeed
  float steerSpeed = 90;               // degrees per second the wheels turn

  // --- automatic upright reset, for a vehicle lying on its side or roof -----------------------
  float autoResetDelay = 3;            // s lying still before the reset; 0: never
  float autoResetTilt = 60;            // degrees from upright that count as lying
  float autoResetMaxSpeed = 1;         // m/s; faster means it is still tumbling
  float autoResetLift = 1;             // m the reset lifts it

  // Empty when the settings can drive; otherwise what is wrong, for the log.
  std::string problem() const;
};

}  // namespace eng
