// The inside camera's look-around: a one-finger swipe that begins off the interface turns the
// look sideways, 180 degrees for a swipe across the whole screen width, limited to 12 degrees
// left and 9 degrees right.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Reflection.h"

class CameraFollowScript : public eng::Component {
 public:
  static constexpr float kDegreesPerScreenWidth = 180;
  static constexpr float kMinYaw = -12;
  static constexpr float kMaxYaw = 9;

  bool can = false;
  bool isInControl = false;  // while true, touches are ignored
  eng::Vec3 firstpoint;
  eng::Vec3 secondpoint;
  float xAngle = 0;
  float xAngTemp = 0;

  void firstFrame() override;
  void frame() override;

  bool IsPointerOverUIObject();

  static void reflect(eng::TypeBuilder<CameraFollowScript>& t);

 private:
  // The current swipe began with one finger, off the interface; only such a swipe turns the
  // look, so a swipe starting on a button or a second finger lifting never jumps it.
  bool swipeLive = false;
};
