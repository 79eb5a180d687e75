/*
 * Funnels changes of the value through set, which refuses non-finite input, fits the value to the
 * range, moves the parts and then notifies. Changes to the range or rounding go through refit,
 * which passes the current value through set again. Pointer input becomes a share of the
 * rectangle, then a value between the two limits. Refusals travel back as text: reflection
 * receives it, while the public setters log it.
 */
#include "platform/engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"
#include "platform/engine/Object.h"

namespace eng {

namespace {
const char* kNotANumber = "the value must be a number";
}

float Slider::fit(float v) const {
  // The limits may be given in either order, but std::clamp requires the lower one first.
  v = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
  return whole_ ? std::round(v) : v;
}

// An empty range would divide by zero, so it counts as 0. A reversed range still works: min 10,
// max 0 and value 7.5 give -2.5 / -10 = 0.25.
float Slider::normalizedValue() const { return min_ == max_ ? 0 : (value_ - min_) / (max_ - min_); }

std::string Slider::set(float v, bool notify) {
  if (!std::isfinite(v)) return kNotANumber;
  v = fit(v);
  // Compares after fitting, so with whole numbers a drag from 3.2 to 3.4 stays at 3 and raises no
  // event.
  if (v == value_) return {};
  value_ = v;
  updateParts();
  if (notify) onValueChanged.invoke("Slider on " + object().path() + ": onValueChanged", value_);
  return {};
}

// A narrower range or rounding can move the value; that change is announced like any other.
void Slider::refit() {
  set(value_, true);
  // Needed even when the value stays, because set then returns early while the share changes: 5 is
  // at 0.5 in 0..10 but at 0.25 in 0..20.
  updateParts();
}

std::string Slider::trySetMin(float v) {
  if (!std::isfinite(v)) return kNotANumber;
  min_ = v;
  refit();
  return {};
}

std::string Slider::trySetMax(float v) {
  if (!std::isfinite(v)) return kNotANumber;
  max_ = v;
  refit();
  return {};
}

void Slider::report(const std::string& refusal) const {
  if (!refusal.empty()) Log::error("Slider on " + object().path() + ": " + refusal);
}

void Slider::setValue(float v) { report(set(v, true)); }
void Slider::setValueWithoutNotify(float v) { report(set(v, false)); }
void Slider::setNormalizedValue(float t) { setValue(lerp(min_, max_, std::clamp(t, 0.0f, 1.0f))); }
void Slider::setMinValue(float v) { report(trySetMin(v)); }
void Slider::setMaxValue(float v) { report(trySetMax(v)); }

void Slider::setWholeNumbers(bool on) {
  whole_ = on;
  refit();
}

std::string Slider::directionName() const { return kSlideDirections.name(direction); }

std::string Slider::trySetDirectionName(std::string name) {
  std::string refusal = kSlideDirections.assign(name, direction);
  updateParts();
  return refusal;
}

void Slider::updateParts() {
  float t = normalizedValue();
  if (RectTransform* fill = fillRect.get()) placeAlong(*fill, 0, t, direction);
  // Both anchors sit at the same point along the direction, whereas the fill spans from the start
  // up to it.
  if (RectTransform* handle = handleRect.get()) placeAlong(*handle, t, t, direction);
}

void Slider::shown() {
  Selectable::shown();
  updateParts();
}

void Slider::drag(const PointerEvent& e) {
  // A second pointer can't move the slider while another one holds the press.
  if (!pressed() || e.pointerId != pressingPointer()) return;
  if (auto t = shareAlong(object(), e.position, direction)) setNormalizedValue(*t);
}

ENG_REGISTER_TYPE(Slider);

void Slider::reflect(TypeBuilder<Slider>& t) {
  t.base<Selectable>()
      .property("value", &Slider::value, &Slider::trySetValue)
      .property("minValue", &Slider::minValue, &Slider::trySetMin)
      .property("maxValue", &Slider::maxValue, &Slider::trySetMax)
      .property("wholeNumbers", &Slider::wholeNumbers, &Slider::setWholeNumbers)
      .readOnly<float>("normalizedValue", [](const Slider& s) { return s.normalizedValue(); })
      .property("direction", &Slider::directionName, &Slider::trySetDirectionName)
      .field("fillRect", &Slider::fillRect)
      .field("handleRect", &Slider::handleRect)
      .field("onValueChanged", &Slider::onValueChanged);
}

}  // namespace eng
