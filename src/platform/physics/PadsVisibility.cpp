/*
 * Shows the pads in the frame a touch begins and hides them once no touch remains and a driving
 * device is in use, by setting their scale to one or zero.
 */
#include "platform/physics/PadsVisibility.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"
#include "platform/physics/DrivingDevices.h"

namespace eng {

void PadsVisibility::show(bool on) {
  shown_ = on;
  const float s = on ? 1.0f : 0.0f;
  for (auto& p : pads)
    if (Object* o = p.get()) o->setLocalScale({s, s, s});
}

void PadsVisibility::frame() {
  const Input& input = Engine::current().input;
  const auto& touches = input.touches();
  const bool touched =
      std::any_of(touches.begin(), touches.end(), [](const Touch& t) { return t.phase == TouchPhase::Began; });
  // A new touch wins over keys used in the same frame; with neither, the pads stay as they are.
  if (touched && !shown_) show(true);
  else if (!touched && shown_ && input.touchesOnScreen() == 0 && drivingDevicesInUse(input)) show(false);
}

void PadsVisibility::reflect(TypeBuilder<PadsVisibility>& t) {
  t.field("pads", &PadsVisibility::pads)
      .readOnly<bool>("padsShown", [](const PadsVisibility& v) { return v.padsShown(); });
}
ENG_REGISTER_TYPE(PadsVisibility);

}  // namespace eng
