// The splash scene's timer: the main menu opens `splashLoadtime` seconds (game time) after the
// splash's first frame.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Reflection.h"

class splashLoading : public eng::Component {
 public:
  float splashLoadtime = 3;

  void firstFrame() override;
  eng::Routine OpenGameplay();

  static void reflect(eng::TypeBuilder<splashLoading>& t);
};
