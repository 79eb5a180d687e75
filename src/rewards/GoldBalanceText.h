// Shows the "gold" balance that daily prizes are paid into, on the text of its object.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Reflection.h"

class GoldBalanceText : public eng::Component {
 public:
  void frame() override;
  static void reflect(eng::TypeBuilder<GoldBalanceText>& t);
};
