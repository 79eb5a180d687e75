// The choice between the two on-screen driving schemes, arrow buttons or a steering wheel,
// saved under "ControllerType" (the main menu offers the same choice through the same key).
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Reflection.h"
#include "platform/engine/ui/RectTransform.h"

class controlChange : public eng::Component {
 public:
  static constexpr double kBrakeSlideSeconds = 0.2;

  eng::Ref<eng::Object> arrowButton;     // switches to the arrows; shown with the wheel
  eng::Ref<eng::Object> SteeringButton;  // switches to the wheel; shown with the arrows
  eng::Ref<eng::RectTransform> brake;

  void firstFrame() override;

  void arrows();
  void Steering();

  static void reflect(eng::TypeBuilder<controlChange>& t);

 private:
  void slideBrakeHome();
};
