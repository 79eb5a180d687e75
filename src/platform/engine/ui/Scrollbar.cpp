/*
 * Keeps a clamped value and size and turns both into the span the handle covers. The try setters
 * return a refusal text, empty on success, and reflection uses them directly; the public setters
 * log that text through report. Pointer input goes through drag into setValue, so it is announced
 * in the same way as a change from code.
 */
#include "platform/engine/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"
#include "platform/engine/Object.h"

namespace eng {

std::string Scrollbar::trySetValue(float v) {
  if (!std::isfinite(v)) return "the value must be a number from 0 to 1";
  v = std::clamp(v, 0.0f, 1.0f);
  if (v == value_) return {};
  value_ = v;
  updateHandle();
  // Comes last, so handlers find the new value stored and the handle already moved.
  onValueChanged.invoke("Scrollbar on " + object().path() + ": onValueChanged", value_);
  return {};
}

std::string Scrollbar::trySetSize(float s) {
  if (!std::isfinite(s)) return "the size must be a number from 0 to 1";
  size_ = std::clamp(s, 0.0f, 1.0f);
  updateHandle();
  return {};
}

void Scrollbar::report(const std::string& refusal) const {
  if (!refusal.empty()) Log::error("Scrollbar on " + object().path() + ": " + refusal);
}

void Scrollbar::setValue(float v) { report(trySetValue(v)); }
void Scrollbar::setSize(float s) { report(trySetSize(s)); }

std::string Scrollbar::directionName() const { return kSlideDirections.name(direction); }

std::string Scrollbar::trySetDirectionName(std::string name) {
  std::string refusal = kSlideDirections.assign(name, direction);
  updateHandle();
  return refusal;
}

void Scrollbar::updateHandle() {
  if (RectTransform* handle = handleRect.get()) {
    // The start travels over what the handle leaves free: value 0.5 and size 0.2 give 0.4 to 0.6,
    // and value 1 gives 0.8 to 1.
    float start = value_ * (1 - size_);
    placeAlong(*handle, start, start + size_, direction);
  }
}

void Scrollbar::shown() {
  Selectable::shown();
  updateHandle();
}

void Scrollbar::drag(const PointerEvent& e) {
  // A handle of size 1 has no room to travel, and 1 - size_ would divide by zero below.
  if (!pressed() || e.pointerId != pressingPointer() || size_ >= 1) return;
  // Inverts the formula in updateHandle from the handle's centre: with size 0.2, a share of 0.7
  // gives (0.7 - 0.1) / 0.8 = 0.75. Shares near the ends fall outside 0..1 and are clamped by
  // trySetValue.
  if (auto t = shareAlong(object(), e.position, direction)) setValue((*t - size_ / 2) / (1 - size_));
}

ENG_REGISTER_TYPE(Scrollbar);

void Scrollbar::reflect(TypeBuilder<Scrollbar>& t) {
  t.base<Selectable>()
      .property("value", &Scrollbar::value, &Scrollbar::trySetValue)
      .property("size", &Scrollbar::size, &Scrollbar::trySetSize)
      .property("direction", &Scrollbar::directionName, &Scrollbar::trySetDirectionName)
      .field("handleRect", &Scrollbar::handleRect)
      .field("onValueChanged", &Scrollbar::onValueChanged);
}

}  // namespace eng
