// A frames-per-second label from a smoothed real frame time. Its first frame sets the target
// frame rate to 30.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Reflection.h"
#include "platform/engine/ui/Text.h"

class FpsCounter : public eng::Component {
 public:
  eng::Ref<eng::Text> fpsDisplay;
  float deltaTime = 0;  // smoothed real frame time, seconds

  void firstFrame() override;
  void frame() override;

  static constexpr int kTargetFrameRate = 30;
  static constexpr float kNewestWeight = 0.1f;

  // "FPS: 60" for a frame time of 1/60 s.
  static std::string label(float frameSeconds);

  static void reflect(eng::TypeBuilder<FpsCounter>& t);
};
