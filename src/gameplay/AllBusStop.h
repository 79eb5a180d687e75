// The route of a level template: its direct children are the stops, in route order, and only
// the current one is shown. Moving past the last stop clears the level.
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Reflection.h"

class AllBusStop : public eng::Component {
 public:
  int currentBusStopIndex = 0;
  std::vector<eng::Ref<eng::Object>> BusStops;
  static inline eng::Ref<AllBusStop> instance;

  void created() override;
  void firstFrame() override;

  void ActivateNextBusStop();

  static void reflect(eng::TypeBuilder<AllBusStop>& t);
};
