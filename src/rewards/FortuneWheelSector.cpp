/*
 * Registers the sector component and lists its label object, coin value and draw weight under
 * their reflection names.
 */
#include "rewards/FortuneWheelSector.h"

ENG_REGISTER_TYPE(FortuneWheelSector);

void FortuneWheelSector::reflect(eng::TypeBuilder<FortuneWheelSector>& t) {
  t.field("ValueTextObject", &FortuneWheelSector::ValueTextObject)
      .field("RewardValue", &FortuneWheelSector::RewardValue)
      .field("Probability", &FortuneWheelSector::Probability);
}
