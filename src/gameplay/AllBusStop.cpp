/*
 * Steps through the stops by index: firstFrame collects the children and shows the first, and each
 * ActivateNextBusStop hides the current stop, then shows the next or clears the level.
 */
#include "gameplay/AllBusStop.h"

#include "gameplay/LevelManager.h"
#include "gameplay/SceneRefs.h"

void AllBusStop::created() { instance = this; }

void AllBusStop::firstFrame() {
  currentBusStopIndex = 0;
  for (const auto& child : object().children()) BusStops.emplace_back(child.get());
  for (auto& stop : BusStops) stop->setActive(false);
  if (!BusStops.empty()) BusStops.front()->setActive(true);
}

void AllBusStop::ActivateNextBusStop() {
  if (eng::Object* stop = gameplay::entry(BusStops, currentBusStopIndex, "BusStops")) stop->setActive(false);
  ++currentBusStopIndex;
  // With three stops the index reaches 3 after the last one. The test is for equality, so a
  // further call does not clear the level again.
  if (currentBusStopIndex == static_cast<int>(BusStops.size())) {
    if (LevelManager* level = gameplay::required(LevelManager::instance, "LevelManager")) level->LevelClear();
    return;
  }
  if (eng::Object* stop = gameplay::entry(BusStops, currentBusStopIndex, "BusStops")) stop->setActive(true);
}

ENG_REGISTER_TYPE(AllBusStop);

void AllBusStop::reflect(eng::TypeBuilder<AllBusStop>& t) {
  t.instance(&instance)
      .field("currentBusStopIndex", &AllBusStop::currentBusStopIndex)
      .field("BusStops", &AllBusStop::BusStops)
      .op("ActivateNextBusStop", &AllBusStop::ActivateNextBusStop);
}
