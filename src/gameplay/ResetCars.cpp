/*
 * Adds up contact time and resets the active car once the limit is reached. contactBegin arms the
 * count, physicsStep advances it and disarms it after the limit, and contactEnd clears both.
 */
#include "gameplay/ResetCars.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"
#include "platform/physics/CarController.h"

void ResetCars::contactBegin(eng::Object& other) {
  // The time is not cleared here, so touching a second piece of scenery does not restart the
  // count.
  if (other.tag == "Env") collid = true;
}

void ResetCars::contactEnd(eng::Object&) {
  time = 0;
  collid = false;
}

void ResetCars::physicsStep() {
  if (!collid) return;
  time += eng::gameTime().delta;
  if (time < kStuckSeconds) return;
  if (eng::CarController* car = eng::CarController::active()) car->customReset();
  collid = false;  // time keeps its value until the next contact ends
}

ENG_REGISTER_TYPE(ResetCars);

void ResetCars::reflect(eng::TypeBuilder<ResetCars>& t) {
  t.readOnly<float>("time", [](const ResetCars& r) { return r.time; })
      .readOnly<bool>("collid", [](const ResetCars& r) { return r.collid; });
}
