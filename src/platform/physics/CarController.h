// Drives a vehicle object on Bullet's raycast vehicle: the inputs become engine force, brakes
// and steering on the wheels of its VehicleSettings, every physics step. The object needs a
// RigidBody and a collider for its body (CarController::equip adds all three).
//
// The driven vehicle is the active controller: a controller registers itself as the active
// one when its object is first shown, and the last to register wins.
#pragma once

#include <optional>

#include "platform/engine/Component.h"
#include "platform/engine/Reflection.h"
#include "platform/physics/CarInput.h"
#include "platform/physics/FreshOnCopy.h"
#include "platform/physics/VehicleSettings.h"

namespace eng {

class RigidBody;

class CarController : public Component {
 public:
  // Wheels and suspension are read when the vehicle is built (the first step after it is shown
  // or unfrozen); drive, brakes and steering at every step.
  VehicleSettings settings;
  // What the on-screen controls ask for (MobileControls::read), set by the interface every
  // frame; the keyboard and a gamepad are read beside it.
  CarInput input;
  bool windSound = true;  // the game mutes it while paused

  CarController();
  CarController(const CarController& o);
  ~CarController() override;

  static CarController* active();
  // Adds a rigid body, a chassis box and a controller to `o`, all from `settings`.
  static CarController& equip(Object& o, const VehicleSettings& settings);

  void created() override;
  void hidden() override;
  void physicsStep() override;

  // Scripted driving: the held input replaces the player's controls until released.
  void holdInput(const CarInput& held);
  void releaseInput();
  bool inputHeld() const { return held_.has_value(); }
  // The held input, else the stronger of the on-screen controls and keyboard or gamepad.
  CarInput effectiveInput() const;

  // The game's reset: upright with the heading kept (pitch and roll 0), moved by (-2, +1, 0)
  // world units, at rest, and the automatic reset's timer cleared.
  void customReset();
  void setWindSound(bool on) { windSound = on; }

  RigidBody* rigidBody() const;
  bool drivable() const;     // the raycast vehicle exists (shown, dynamic, valid settings)
  float speed() const;       // m/s along the vehicle's forward axis, negative backwards
  float resetTimer() const;  // s lying on its side or roof, towards the automatic reset
  float steerAngle() const;  // degrees the steered wheels point now, positive right
  int wheelsOnGround() const;
  // How far wheel `i`'s spring reaches below its mount now, m; empty while the raycast vehicle
  // does not exist (hidden, frozen) or there is no such wheel.
  std::optional<float> suspensionLength(int wheel) const;

  static void reflect(TypeBuilder<CarController>& t);

 private:
  struct Runtime;
  void buildVehicle(RigidBody& rb);
  void dropVehicle();
  void drive(float dt);
  void watchUpright(float dt);
  void uprightReset(Vec3 offset);

  std::optional<CarInput> held_;
  FreshOnCopy<Runtime> runtime_;
  // The object's rigid body as last found: asked for many times a frame, and a search of the
  // object's components each time.
  mutable Ref<RigidBody> rigidBody_;
  static inline Ref<CarController> active_;
};

}  // namespace eng
