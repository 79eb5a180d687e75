/*
 * Applies the saved driving scheme on the first frame and lets two operations change it later.
 * Both store the choice, show the button that leads to the other scheme, set the control type and
 * slide the brake to its anchored origin.
 */
#include "gameplay/controlChange.h"

#include "gameplay/SceneRefs.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/physics/MobileControls.h"
#include "platform/tween/UiTweens.h"
#include "state/PrefKeys.h"

using gameplay::setShown;

void controlChange::firstFrame() {
  // An absent preference reads 0 and gives the arrows; any other number than 0 gives the wheel,
  // and Steering() then stores it as 1.
  if (eng::prefs().getInt(keys::ControllerType, 0) != 0) Steering();
  else arrows();
}

void controlChange::slideBrakeHome() {
  eng::RectTransform* rect = gameplay::required(brake, "brake");
  // Without a brake only the slide is dropped; the caller still completes the switch.
  if (!rect) return;
  eng::tweenAnchoredPosition(*rect, eng::Vec2{0, 0}, kBrakeSlideSeconds);
}

void controlChange::arrows() {
  eng::prefs().setInt(keys::ControllerType, 0);
  slideBrakeHome();
  setShown(arrowButton, "arrowButton", false);
  setShown(SteeringButton, "SteeringButton", true);
  eng::MobileControls::settings().setType(static_cast<int>(eng::MobileControlType::TouchScreen));
}

void controlChange::Steering() {
  eng::prefs().setInt(keys::ControllerType, 1);
  setShown(arrowButton, "arrowButton", true);
  setShown(SteeringButton, "SteeringButton", false);
  eng::MobileControls::settings().setType(static_cast<int>(eng::MobileControlType::SteeringWheel));
  slideBrakeHome();
}

ENG_REGISTER_TYPE(controlChange);

void controlChange::reflect(eng::TypeBuilder<controlChange>& t) {
  t.field("arrowButton", &controlChange::arrowButton)
      .field("SteeringButton", &controlChange::SteeringButton)
      .field("brake", &controlChange::brake)
      .op("arrows", &controlChange::arrows)
      .op("Steering", &controlChange::Steering);
}
