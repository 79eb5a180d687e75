// Follows the driven vehicle from behind: `distance` back and `height` up, turning after it
// and rising with it smoothly. `sidewaysOffset` slides the camera to the vehicle's right
// (negative: left) while it keeps looking at the vehicle; the game animates it.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Reflection.h"

namespace eng {

class ChaseCamera : public Component {
 public:
  Ref<Object> target;         // empty: the active car controller's object
  float distance = 12;        // m behind
  float height = 4.5f;        // m above the target's origin
  float lookHeight = 1.5f;    // looks at this point above the target's origin
  float rotationDamping = 3;  // 1/s: how fast it swings round behind a turning target
  float heightDamping = 2;    // 1/s
  float sidewaysOffset = 0;   // m to the right

  void lateFrame() override;
  Object* followed() const;

  static void reflect(TypeBuilder<ChaseCamera>& t);

 private:
  bool placed_ = false;  // the first frame puts it in place without easing in
  float yaw_ = 0;
  float y_ = 0;
};

}  // namespace eng
