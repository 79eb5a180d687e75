// Lowers the render resolution to three quarters of the screen, once per run of the game,
// however often the scene that carries it is loaded. Its object survives scene changes.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Reflection.h"

class ScreenResolution : public eng::Component {
 public:
  static inline eng::Ref<ScreenResolution> instance;
  static inline bool isDone = false;  // false at process start

  void created() override;
  void firstFrame() override;

  static void reflect(eng::TypeBuilder<ScreenResolution>& t);
};
