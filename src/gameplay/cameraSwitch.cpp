/*
 * Toggles the scene between two cameras and turns the inside one to the angles in Vec on every
 * physics step. CameraEnter is the shared state from which the visibility of both cameras and of
 * the drag area is derived.
 */
#include "gameplay/cameraSwitch.h"

#include "gameplay/SceneRefs.h"

void cameraSwitch::created() { instance = this; }

void cameraSwitch::physicsStep() {
  // The conversion from Euler angles is keyed by the exact bits of Vec, so unchanged angles can
  // reuse an earlier quaternion.
  if (eng::Object* camera = internalCamera.get())
    camera->setLocalRotation(looks_.get(eng::bitsOf(Vec.x, Vec.y, Vec.z), [&] { return eng::Quat::euler(Vec); }));
}

void cameraSwitch::SwitchToInternalCamera() {
  CameraEnter = !CameraEnter;
  gameplay::setShown(vehicleCamera, "vehicleCamera", !CameraEnter);
  gameplay::setShown(internalCamera, "internalCamera", CameraEnter);
  gameplay::setShown(mobileDrag, "mobileDrag", !CameraEnter);
}

ENG_REGISTER_TYPE(cameraSwitch);

void cameraSwitch::reflect(eng::TypeBuilder<cameraSwitch>& t) {
  t.instance(&instance)
      .field("vehicleCamera", &cameraSwitch::vehicleCamera)
      .field("internalCamera", &cameraSwitch::internalCamera)
      .field("mobileDrag", &cameraSwitch::mobileDrag)
      .field("CameraEnter", &cameraSwitch::CameraEnter)
      .field("Vec", &cameraSwitch::Vec)
      .op("SwitchToInternalCamera", &cameraSwitch::SwitchToInternalCamera);
}
