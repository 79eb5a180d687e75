/*
 * Copies the device's screen size into the canvas scaler on the first frame, so a later change of
 * size is not followed; without a scaler it only logs.
 */
#include "menu/ui/SetCanvasSize.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

void SetCanvasSize::firstFrame() {
  if (!CanvasScalar) {
    eng::Log::print("CanvasScalar is Null");
    return;
  }
  const eng::DeviceState& screen = eng::Engine::current().device;
  CanvasScalar->setReferenceResolution({static_cast<float>(screen.screenWidth), static_cast<float>(screen.screenHeight)});
}

ENG_REGISTER_TYPE(SetCanvasSize);

void SetCanvasSize::reflect(eng::TypeBuilder<SetCanvasSize>& t) { t.field("CanvasScalar", &SetCanvasSize::CanvasScalar); }
