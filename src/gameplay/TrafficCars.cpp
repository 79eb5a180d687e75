/*
 * Moves a car forward by its speed times the frame's game time until contact with an object tagged
 * "Player" sets stop, which nothing in the class clears.
 */
#include "gameplay/TrafficCars.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"

void TrafficCars::frame() {
  if (stop) return;
  object().translate({0, 0, movingSpeed * eng::gameTime().delta}, true);
}

void TrafficCars::contactBegin(eng::Object& other) {
  if (other.tag == "Player") stop = true;
}

ENG_REGISTER_TYPE(TrafficCars);

void TrafficCars::reflect(eng::TypeBuilder<TrafficCars>& t) {
  t.field("movingSpeed", &TrafficCars::movingSpeed).readOnly<bool>("stop", [](const TrafficCars& c) { return c.stop; });
}
