// A trigger volume on the road before a stop: on a first play the bus entering it swaps the
// race hint for the brake hint; otherwise it makes sure the brake hint is gone.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Reflection.h"

class starctBrakeTutorial : public eng::Component {
 public:
  void triggerEnter(eng::Object& other) override;

  static void reflect(eng::TypeBuilder<starctBrakeTutorial>& t);
};
