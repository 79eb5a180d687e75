/*
 * Turns presses and drags on the on-screen controls into the active car's input. A press on the
 * wheel records the pointer's angle, drags add the change since then to the turn, and the wheel's
 * own frame step springs it back once released. Each frame the panel shows the set for the current
 * scheme, gathers the controls' state and passes it through the shared settings to the car.
 */
#include "platform/physics/OnScreenControls.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"
#include "platform/engine/ui/UiLayout.h"
#include "platform/physics/CarController.h"

namespace eng {

void HoldControl::reflect(TypeBuilder<HoldControl>& t) {
  t.base<Selectable>().readOnly<bool>("held", [](const HoldControl& h) { return h.pressed(); });
}
ENG_REGISTER_TYPE(HoldControl);

float SteeringWheelControl::pointerAngle(Vec2 p) const {
  Vec2 c = UiLayout::frameOf(object()).screenCenter();
  // Clockwise from straight up, as a driver turns a wheel.
  return std::atan2(p.x - c.x, p.y - c.y) * kRad2Deg;
}

void SteeringWheelControl::pressStarted(const PointerEvent& e) {
  grabAngle_ = pointerAngle(e.position);
  grabTurn_ = turnDegrees_;
}

void SteeringWheelControl::drag(const PointerEvent& e) {
  float delta = pointerAngle(e.position) - grabAngle_;
  // From 170 to -170 degrees the raw difference is -340, which becomes 20, a small clockwise move.
  delta = std::remainder(delta, 360.0f);  // the short way across the wrap at the bottom
  turnDegrees_ = std::clamp(grabTurn_ + delta, -maxTurnDegrees, maxTurnDegrees);
  // Keep turning past half a revolution: the next drag continues from here.
  grabAngle_ = pointerAngle(e.position);
  // Storing the clamped turn drops any overshoot, so dragging back from full lock turns the wheel
  // at once.
  grabTurn_ = turnDegrees_;
}

void SteeringWheelControl::frame() {
  if (!pressed()) {
    float step = returnSpeed * Engine::current().time().realDelta;
    // Stops exactly at 0 instead of swinging past it: with a step of 10.8, a turn of 5 becomes 0,
    // not -5.8.
    turnDegrees_ = turnDegrees_ > 0 ? std::max(0.0f, turnDegrees_ - step) : std::min(0.0f, turnDegrees_ + step);
  }
  object().setLocalEuler({0, 0, -turnDegrees_});
}

void SteeringWheelControl::reflect(TypeBuilder<SteeringWheelControl>& t) {
  t.base<Selectable>()
      .field("maxTurnDegrees", &SteeringWheelControl::maxTurnDegrees)
      .field("returnSpeed", &SteeringWheelControl::returnSpeed)
      .readOnly<float>("turn", [](const SteeringWheelControl& w) { return w.turn(); });
}
ENG_REGISTER_TYPE(SteeringWheelControl);

OnScreenControls OnScreenControlsPanel::state() const {
  // A missing, hidden or disabled control counts as released, so the set that is switched off adds
  // no input.
  auto held = [](const Ref<HoldControl>& c) { return c && c->isActiveAndEnabled() && c->pressed(); };
  OnScreenControls s;
  s.gas = held(gas);
  s.brake = held(brake);
  s.left = held(left);
  s.right = held(right);
  s.handbrake = held(handbrake);
  s.wheel = (wheel && wheel->isActiveAndEnabled()) ? wheel->turn() : 0;
  return s;
}

void OnScreenControlsPanel::frame() {
  const bool arrows = MobileControls::settings().type() == MobileControlType::TouchScreen;
  if (arrowSet && arrowSet->activeSelf() != arrows) arrowSet->setActive(arrows);
  // Being active while arrows are wanted, or inactive while they are not, is the wrong state here,
  // hence the equality test.
  if (wheelSet && wheelSet->activeSelf() == arrows) wheelSet->setActive(!arrows);
  if (CarController* car = CarController::active())
    car->input = MobileControls::settings().read(state(), car->speed());
}

void OnScreenControlsPanel::reflect(TypeBuilder<OnScreenControlsPanel>& t) {
  t.field("arrowSet", &OnScreenControlsPanel::arrowSet)
      .field("wheelSet", &OnScreenControlsPanel::wheelSet)
      .field("left", &OnScreenControlsPanel::left)
      .field("right", &OnScreenControlsPanel::right)
      .field("gas", &OnScreenControlsPanel::gas)
      .field("brake", &OnScreenControlsPanel::brake)
      .field("handbrake", &OnScreenControlsPanel::handbrake)
      .field("wheel", &OnScreenControlsPanel::wheel);
}
ENG_REGISTER_TYPE(OnScreenControlsPanel);

}  // namespace eng
