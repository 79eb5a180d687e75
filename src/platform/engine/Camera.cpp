/*
 * Checks changes to a camera's lens settings and tests layers against its culling mask. reflect()
 * binds the trySet methods as property setters; the numeric ones return an empty string on
 * success, or a message with the old value kept. Writing the public fields directly skips these
 * checks.
 */
#include "platform/engine/Camera.h"

#include <cmath>

#include "platform/engine/EnumNames.h"

namespace eng {

namespace {
constexpr EnumNames<Camera::ClearMode, 2> kClearModes{{{{Camera::ClearMode::Sky, "sky"}, {Camera::ClearMode::Solid, "solid"}}}};
}

bool Camera::drawsLayer(int layer) const {
  // Shifting a 32-bit value by a negative count or by 32 and more is undefined, so such layers are
  // refused first.
  if (layer < 0 || layer > 31) return false;
  return (static_cast<unsigned>(cullingMask) >> layer) & 1u;
}

std::string Camera::trySetFarClip(float v) {
  // Compares with the current near plane, so order matters when moving both: from 0.3 and 1000 to
  // 2000 and 5000, set the far one first.
  if (!std::isfinite(v) || !(v > nearClip))
    return "the far clip plane must be beyond the near one (" + std::to_string(nearClip) + "), got " + std::to_string(v);
  farClip = v;
  return {};
}

std::string Camera::trySetNearClip(float v) {
  if (!std::isfinite(v) || !(v > 0) || !(v < farClip))
    return "the near clip plane must be positive and before the far one (" + std::to_string(farClip) + "), got " +
           std::to_string(v);
  nearClip = v;
  return {};
}

std::string Camera::trySetFieldOfView(float v) {
  if (!(v > 0 && v < 180)) return "the field of view must be between 0 and 180 degrees, got " + std::to_string(v);
  fieldOfView = v;
  return {};
}

std::string Camera::clearModeName() const { return kClearModes.name(clearMode); }
std::string Camera::trySetClearModeName(std::string name) { return kClearModes.assign(name, clearMode); }

ENG_REGISTER_TYPE(Camera);

void Camera::reflect(TypeBuilder<Camera>& t) {
  t.property("enabled", &Component::enabled, &Component::setEnabled)
      .property("farClip", &Camera::farClipValue, &Camera::trySetFarClip)
      .property("nearClip", &Camera::nearClipValue, &Camera::trySetNearClip)
      .property("fieldOfView", &Camera::fieldOfViewValue, &Camera::trySetFieldOfView)
      .field("cullingMask", &Camera::cullingMask)
      .property("clearMode", &Camera::clearModeName, &Camera::trySetClearModeName)
      .field("backgroundColor", &Camera::backgroundColor)
      .field("depth", &Camera::depth);
}

}  // namespace eng
