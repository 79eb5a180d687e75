/*
 * Works out, afresh at each call, how many screen pixels a canvas unit takes and whether another
 * canvas lies above this one.
 */
#include "platform/engine/ui/Canvas.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"
#include "platform/engine/ui/CanvasScaler.h"

namespace eng {

float Canvas::scaleFactor() const {
  const CanvasScaler* scaler = object().get<CanvasScaler>();
  // A disabled scaler counts as none.
  if (!scaler || !scaler->enabled()) return 1;
  const DeviceState& screen = Engine::current().device;
  return scaler->factorFor(static_cast<float>(screen.screenWidth), static_cast<float>(screen.screenHeight));
}

bool Canvas::isRoot() const {
  // Starts at the parent, so the object's own canvas does not count, and climbs to the top because
  // the outer canvas may be several levels up.
  for (Object* p = object().parent(); p; p = p->parent())
    if (p->get<Canvas>()) return false;
  return true;
}

ENG_REGISTER_TYPE(Canvas);

void Canvas::reflect(TypeBuilder<Canvas>& t) {
  t.field("sortingOrder", &Canvas::sortingOrder).readOnly<float>("scaleFactor", [](const Canvas& c) { return c.scaleFactor(); });
}

}  // namespace eng
