// Makes a canvas scaler's reference resolution the screen's own size: a scaler that scales
// with the screen then keeps the interface at one unit per pixel on any screen.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Reflection.h"
#include "platform/engine/ui/CanvasScaler.h"

class SetCanvasSize : public eng::Component {
 public:
  eng::Ref<eng::CanvasScaler> CanvasScalar;

  void firstFrame() override;

  static void reflect(eng::TypeBuilder<SetCanvasSize>& t);
};
