// The on-screen driving controls the player presses: hold buttons (pedals, arrows), a steering
// wheel turned by dragging round its centre, and the panel that shows the current scheme's set
// and turns their state into the active bus's inputs every frame.
#pragma once

#include "platform/engine/Reflection.h"
#include "platform/engine/ui/Draggable.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/physics/MobileControls.h"

namespace eng {

// Held while a finger (or the mouse) rests on it.
class HoldControl : public Selectable {
 public:
  static void reflect(TypeBuilder<HoldControl>& t);
};

class SteeringWheelControl : public Selectable, public Draggable {
 public:
  float maxTurnDegrees = 270;   // a full lock each way
  float returnSpeed = 540;      // degrees per second back to the middle once let go

  // -1 full left .. 1 full right.
  float turn() const { return turnDegrees_ / maxTurnDegrees; }
  void drag(const PointerEvent& e) override;
  void frame() override;

  static void reflect(TypeBuilder<SteeringWheelControl>& t);

 protected:
  void pressStarted(const PointerEvent& e) override;

 private:
  float pointerAngle(Vec2 screenPoint) const;
  float turnDegrees_ = 0;
  float grabAngle_ = 0;   // pointer angle where the current drag began
  float grabTurn_ = 0;    // turn at that moment
};

class OnScreenControlsPanel : public Component {
 public:
  Ref<Object> arrowSet;  // shown for the arrow-button scheme
  Ref<Object> wheelSet;  // shown for the steering-wheel scheme
  Ref<HoldControl> left, right, gas, brake, handbrake;
  Ref<SteeringWheelControl> wheel;

  OnScreenControls state() const;
  void frame() override;

  static void reflect(TypeBuilder<OnScreenControlsPanel>& t);
};

}  // namespace eng
