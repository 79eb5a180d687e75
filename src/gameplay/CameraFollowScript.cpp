/*
 * Each frame this turns a one-finger drag into a yaw angle and writes it to Vec.y of the shared
 * cameraSwitch instance; no camera is moved here. A Began touch stores the start point and the
 * angle reached so far, and Moved touches measure from that pair, so a new swipe carries on from
 * the previous angle.
 */
#include "gameplay/CameraFollowScript.h"

#include <algorithm>

#include "gameplay/cameraSwitch.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/ui/UiRaycast.h"

void CameraFollowScript::firstFrame() {
  can = true;
  xAngle = 0;
}

bool CameraFollowScript::IsPointerOverUIObject() {
  const auto& touches = eng::Input::current().touches();
  const eng::Vec2 at = touches.empty() ? eng::Input::current().mousePosition() : touches.front().position;
  return !eng::UiRaycast::all(at).empty();
}

void CameraFollowScript::frame() {
  const eng::Input& input = eng::Input::current();
  if (input.touchCount() != 1) {
    swipeLive = false;
    return;
  }
  if (IsPointerOverUIObject() || isInControl || !can) {
    // Only a touch that begins while blocked ends the swipe; one already under way is just held
    // while it crosses the interface.
    if (input.touches().front().phase == eng::TouchPhase::Began) swipeLive = false;
    return;
  }
  const eng::Touch& touch = input.touches().front();
  if (touch.phase == eng::TouchPhase::Began) {
    firstpoint = {touch.position.x, touch.position.y, 0};
    xAngTemp = xAngle;
    swipeLive = true;
  }
  if (touch.phase == eng::TouchPhase::Moved && swipeLive) {
    secondpoint = {touch.position.x, touch.position.y, 0};
    const float width = static_cast<float>(eng::Engine::current().device.screenWidth);
    // Starting from 0, a drag of 192 px on a 1920 px wide screen gives 18 degrees, which is
    // written as 9.
    xAngle = xAngTemp + (secondpoint.x - firstpoint.x) * kDegreesPerScreenWidth / width;
    if (cameraSwitch* cameras = cameraSwitch::instance.get()) cameras->Vec.y = std::clamp(xAngle, kMinYaw, kMaxYaw);
  }
}

ENG_REGISTER_TYPE(CameraFollowScript);

void CameraFollowScript::reflect(eng::TypeBuilder<CameraFollowScript>& t) {
  t.field("can", &CameraFollowScript::can)
      .field("isInControl", &CameraFollowScript::isInControl)
      .field("firstpoint", &CameraFollowScript::firstpoint)
      .field("secondpoint", &CameraFollowScript::secondpoint)
      .field("xAngle", &CameraFollowScript::xAngle)
      .field("xAngTemp", &CameraFollowScript::xAngTemp)
      .op("IsPointerOverUIObject", &CameraFollowScript::IsPointerOverUIObject);
}
