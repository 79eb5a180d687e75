// Driving from scripts: drive THROTTLE STEER BRAKE holds the inputs on the active car
// controller (the driven bus) until drive-release hands it back to the player's controls.
#include "platform/console/ScriptCommands.h"
#include "platform/engine/Value.h"
#include "platform/physics/CarController.h"

namespace eng {

namespace {

CarController& activeCar(ScriptContext& s) {
  CarController* car = CarController::active();
  if (!car) s.error("no car controller is active: no vehicle has been shown yet");
  return *car;
}

float inRange(ScriptContext& s, size_t i, const char* name, float lo, float hi) {
  const float v = s.number(i);
  if (!(v >= lo && v <= hi))
    s.error(std::string(name) + " must be between " + Value(lo).toString() + " and " + Value(hi).toString() +
            ", got " + s.arg(i));
  return v;
}

[[maybe_unused]] const bool registered = [] {
  registerScriptCommand("drive", "drive THROTTLE STEER BRAKE", [](ScriptContext& s) {
    s.expectArgs(3, 3);
    CarInput in;
    in.throttle = inRange(s, 0, "THROTTLE", -1, 1);
    in.steer = inRange(s, 1, "STEER", -1, 1);
    in.brake = inRange(s, 2, "BRAKE", 0, 1);
    activeCar(s).holdInput(in);
  });
  registerScriptCommand("drive-release", "drive-release", [](ScriptContext& s) {
    s.expectArgs(0, 0);
    activeCar(s).releaseInput();
  });
  return true;
}();

}  // namespace

}  // namespace eng
