// The switch between the chase camera and the inside camera, and the inside camera's look
// angles, which the look-around (CameraFollowScript) writes into `Vec`.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/RecentResults.h"
#include "platform/engine/Reflection.h"

class cameraSwitch : public eng::Component {
 public:
  static inline eng::Ref<cameraSwitch> instance;

  eng::Ref<eng::Object> vehicleCamera;
  eng::Ref<eng::Object> internalCamera;
  eng::Ref<eng::Object> mobileDrag;  // hidden while the inside camera is on
  bool CameraEnter = false;
  eng::Vec3 Vec;  // local Euler angles of the inside camera, degrees

  void created() override;
  void physicsStep() override;

  void SwitchToInternalCamera();

  static void reflect(eng::TypeBuilder<cameraSwitch>& t);

 private:
  eng::RecentQuats<eng::FloatBits<3>> looks_;  // the look angles change only while dragged
};
