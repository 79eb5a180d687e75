// Placed in the level grid: each time the grid shows, the menu applies the current mode's locks.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Reflection.h"

class LevelsControler : public eng::Component {
 public:
  static inline eng::Ref<LevelsControler> instance;

  void created() override;
  void shown() override;

  static void reflect(eng::TypeBuilder<LevelsControler>& t);
};
