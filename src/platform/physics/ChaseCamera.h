// Follows the driven vehicle from behind: `distance` back and `height` up, turning after it
// and rising with it smoothly, looking at a point `lookAhead` in front of it so the road ahead
// shows, and drawing back a little as the speed rises. `sidewaysOffset` slides the camera to
// the vehicle's right (negative: left) while it keeps looking at the vehicle; the game
// animates it.
//
// A vehicle may carry its own ChaseCameraTuning (a tall or long bus needs the camera further
// up and back); its numbers then replace the camera's own.
#pragma once

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/RecentResults.h"
#include "platform/engine/Reflection.h"

namespace eng {

class CarController;

struct ChaseFraming {
  float distance = 12;      // m behind
  float height = 4.5f;      // m above the target's origin
  float lookHeight = 1.5f;  // looks at this point above the target's origin ...
  float lookAhead = 0;      // ... and this far in front of it
  float pullBack = 0.15f;   // m further back per m/s of speed
  float maxPullBack = 3;    // m
};

class ChaseCameraTuning : public Component {
 public:
  float distance = 12, height = 4.5f, lookHeight = 1.5f, lookAhead = 0, pullBack = 0.15f, maxPullBack = 3;
  ChaseFraming framing() const { return {distance, height, lookHeight, lookAhead, pullBack, maxPullBack}; }
  static void reflect(TypeBuilder<ChaseCameraTuning>& t);
};

class ChaseCamera : public Component {
 public:
  Ref<Object> target;         // empty: the active car controller's object
  float distance = 12;        // m behind
  float height = 4.5f;        // m above the target's origin
  float lookHeight = 1.5f;    // looks at this point above the target's origin
  float lookAhead = 0;        // m in front of the target
  float pullBack = 0.15f;     // m further back per m/s of speed, up to maxPullBack
  float maxPullBack = 3;
  float pullBackDamping = 1.5f;  // 1/s: the pull-back follows the speed gently
  float rotationDamping = 3;  // 1/s: how fast it swings round behind a turning target
  float heightDamping = 2;    // 1/s
  float sidewaysOffset = 0;   // m to the right

  void lateFrame() override;
  Object* followed() const;
  // A short shake of up to `metres` that dies away over `seconds` of game time (a knock on
  // the bus); a stronger shake replaces a weaker one still running.
  void shake(float metres, float seconds);
  bool shaking() const { return shakeLeft_ > 0; }

  static void reflect(TypeBuilder<ChaseCamera>& t);

 private:
  bool placed_ = false;  // the first frame puts it in place without easing in
  float yaw_ = 0;
  float y_ = 0;
  float pulled_ = 0;
  float shakeMetres_ = 0, shakeSeconds_ = 0, shakeLeft_ = 0;
  // The followed object's tuning and controller, looked up again only when it or the shape
  // of the scene changed (components come and go only with the shape).
  struct LookedUp {
    const Object* object = nullptr;
    uint64_t shape = 0;
    const ChaseCameraTuning* tuning = nullptr;
    const CarController* car = nullptr;
  };
  LookedUp looked_;
  struct Easing {
    RecentResults<FloatBits<2>, float> kept;
    float of(float rate, float dt);
  };
  Easing turning_, rising_, pulling_;
  RecentResults<FloatBits<4>, float> yaws_;  // by the target's rotation: a parked one keeps it
  RecentQuats<FloatBits<1>> headings_;  // by yaw: a parked target keeps its camera still
  RecentQuats<FloatBits<3>> views_;     // by the direction looked along
  void lookUp(const Object& target);
  ChaseFraming framing() const;
};

}  // namespace eng
