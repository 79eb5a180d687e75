// Placed in the level grid: each time the grid shows, every level button of both modes shows
// the player's best result of that level (time and smoothness at the stops), or nothing when
// the level was never cleared.
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Reflection.h"
#include "platform/engine/ui/Text.h"

class LevelBests : public eng::Component {
 public:
  std::vector<eng::Ref<eng::Text>> classicBests;  // level k at k - 1
  std::vector<eng::Ref<eng::Text>> timedBests;

  void shown() override;

  static void reflect(eng::TypeBuilder<LevelBests>& t);
};
