/*
 * Puts hidden passengers on the bus after a delay. firstFrame schedules InvokeDrop, which clones
 * one character per position of the current stop, places it at the door and hands it to the
 * manager's in-bus list. Stop, manager, door and bus must all be found before anything is cloned.
 */
#include "gameplay/OnlyDrop.h"

#include "gameplay/BusStop.h"
#include "gameplay/BusStopManager.h"
#include "gameplay/SceneRefs.h"
#include "platform/engine/Log.h"
#include "platform/engine/Object.h"

void OnlyDrop::firstFrame() { invoke("InvokeDrop", kFillDelay); }

void OnlyDrop::InvokeDrop() {
  BusStop* stop = gameplay::required(BusStop::instance, "BusStop");
  BusStopManager* manager = gameplay::required(BusStopManager::instance, "BusStopManager");
  if (!stop || !manager) return;
  const int count = static_cast<int>(stop->PersonsPosition.size());
  eng::Log::print("Invoke onlyDrop: " + std::to_string(count));
  eng::Object* doorPoint = gameplay::numbered(manager->door, stop->currentCar, "door");
  eng::Object* bus = gameplay::numbered(manager->myBus, stop->currentCar, "myBus");
  if (!doorPoint || !bus) return;
  for (int i = 0; i < count; ++i) {
    eng::Log::print("Invoke busStop");
    eng::Object* character = gameplay::entry(manager->characters, i, "characters");
    // A missing character costs one passenger, not the rest: with 4 positions and 3 characters,
    // three still get on board.
    if (!character) continue;
    eng::Object& passenger = eng::Object::instantiate(*character);
    passenger.setPose(doorPoint->position(), doorPoint->rotation());
    manager->AllPersonsInBus.emplace_back(&passenger);
    passenger.setParent(bus, true);
    passenger.setActive(false);
  }
}

ENG_REGISTER_TYPE(OnlyDrop);

void OnlyDrop::reflect(eng::TypeBuilder<OnlyDrop>& t) { t.op("InvokeDrop", &OnlyDrop::InvokeDrop); }
