/*
 * Turns a JSON object into eng::VehicleSettings through two tables that pair each key with the
 * member it fills. readVehicleSettings starts from the defaults, lets the tables drive the plain
 * values, hands the wheel list to readWheels and runs the settings' own check last. Problems
 * collect in the Source, and their count tells whether this read went cleanly.
 */
#include "gameplay/levels/VehicleTuning.h"

namespace levels {

namespace {

using eng::VehicleSettings;

struct NumberKey {
  const char* key;
  float VehicleSettings::*member;
};
// A row here both makes a key known and has it read, since knownKeys and readVehicleSettings walk
// the same table.
constexpr NumberKey kNumbers[] = {
    {"mass", &VehicleSettings::mass},
    {"drag", &VehicleSettings::drag},
    {"angularDrag", &VehicleSettings::angularDrag},
    {"suspensionRestLength", &VehicleSettings::suspensionRestLength},
    {"suspensionStiffness", &VehicleSettings::suspensionStiffness},
    {"dampingCompression", &VehicleSettings::dampingCompression},
    {"dampingRelaxation", &VehicleSettings::dampingRelaxation},
    {"maxSuspensionTravel", &VehicleSettings::maxSuspensionTravel},
    {"maxSuspensionForce", &VehicleSettings::maxSuspensionForce},
    {"tireGrip", &VehicleSettings::tireGrip},
    {"rollInfluence", &VehicleSettings::rollInfluence},
    {"maxEngineForce", &VehicleSettings::maxEngineForce},
    {"maxReverseForce", &VehicleSettings::maxReverseForce},
    {"maxSpeed", &VehicleSettings::maxSpeed},
    {"maxReverseSpeed", &VehicleSettings::maxReverseSpeed},
    {"brakeForce", &VehicleSettings::brakeForce},
    {"handbrakeForce", &VehicleSettings::handbrakeForce},
    {"rollingResistance", &VehicleSettings::rollingResistance},
    {"maxSteerAngle", &VehicleSettings::maxSteerAngle},
    {"highSpeedSteer", &VehicleSettings::highSpeedSteer},
    {"steerSpeed", &VehicleSettings::steerSpeed},
    {"autoResetDelay", &VehicleSettings::autoResetDelay},
    {"autoResetTilt", &VehicleSettings::autoResetTilt},
    {"autoResetMaxSpeed", &VehicleSettings::autoResetMaxSpeed},
    {"autoResetLift", &VehicleSettings::autoResetLift},
};

struct VectorKey {
  const char* key;
  eng::Vec3 VehicleSettings::*member;
};
constexpr VectorKey kVectors[] = {
    {"centerOfMass", &VehicleSettings::centerOfMass},
    {"chassisSize", &VehicleSettings::chassisSize},
    {"chassisCenter", &VehicleSettings::chassisCenter},
};

// Starts with `wheels` because that key has its own reader and stands in neither table.
std::vector<std::string> knownKeys() {
  std::vector<std::string> keys{"wheels"};
  for (const NumberKey& k : kNumbers) keys.push_back(k.key);
  for (const VectorKey& k : kVectors) keys.push_back(k.key);
  return keys;
}

// Call this only once `wheels` is known to be present, because the result of get is dereferenced
// unchecked.
void readWheels(const ObjectReader& r, VehicleSettings& s) {
  const Json& list = *r.get("wheels");
  if (!list.is_array()) {
    r.source().report(r.pathOf("wheels"), "expected an array of wheels, got " + describe(list));
    return;
  }
  // Cleared only after the value proves to be an array: another kind of value leaves the default
  // wheels in place, while an empty array leaves none.
  s.wheels.clear();
  for (size_t i = 0; i < list.size(); ++i) {
    ObjectReader w(r.source(), list[i], childPath(r.pathOf("wheels"), i),
                   {"mount", "radius", "steers", "driven", "brakes", "handbrake"});
    // An entry without a mount is dropped and later ones move up: if the second of four lacks it,
    // three wheels remain and the third entry becomes the second wheel.
    if (!w.require("mount")) continue;
    eng::WheelSettings wheel;
    wheel.mount = w.vec3("mount", wheel.mount);
    wheel.radius = w.number("radius", wheel.radius);
    wheel.steers = w.flag("steers", wheel.steers);
    wheel.driven = w.flag("driven", wheel.driven);
    wheel.brakes = w.flag("brakes", wheel.brakes);
    wheel.handbrake = w.flag("handbrake", wheel.handbrake);
    s.wheels.push_back(wheel);
  }
}

}  // namespace

VehicleSettings readVehicleSettings(const Json& node, const std::string& path, const Source& source) {
  VehicleSettings s;
  // The list may already hold problems from earlier reads, so the counts are compared: 3 before
  // and 3 after is a clean read, 4 after is not.
  const size_t before = source.problems->size();
  ObjectReader r(source, node, path, knownKeys());
  if (!r.isObject()) return s;
  for (const NumberKey& k : kNumbers) s.*k.member = r.number(k.key, s.*k.member);
  for (const VectorKey& k : kVectors) s.*k.member = r.vec3(k.key, s.*k.member);
  if (r.require("wheels")) readWheels(r, s);
  // Only settings read cleanly are worth the settings' own check.
  if (source.problems->size() == before)
    if (std::string why = s.problem(); !why.empty()) source.report(path, "these settings cannot drive: " + why);
  return s;
}

}  // namespace levels
