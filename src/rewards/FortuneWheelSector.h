// One sector of the fortune wheel, in wheel order: its label, the coins it shows, its weight
// in the draw, and the actions run when the wheel stops on it (normally RewardCoins with the
// sector's value). Kept on the sector's own scene object so scenes author it like any field.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Reflection.h"
#include "platform/engine/ui/UiEvent.h"

class FortuneWheelSector : public eng::Component {
 public:
  eng::Ref<eng::Object> ValueTextObject;  // may be absent
  int RewardValue = 100;
  int Probability = 100;
  eng::UiEvent<> RewardCallback;

  static void reflect(eng::TypeBuilder<FortuneWheelSector>& t);
};
