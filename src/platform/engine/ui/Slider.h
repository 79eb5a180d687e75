// A slider: a value between minValue and maxValue (whole numbers when asked), set by code or
// by pressing and dragging along the slider's rectangle. Every change of the value calls the
// onValueChanged bindings and listeners with the new value; setting the value it already has
// calls nothing. The fill and handle parts, when set, follow the value by their anchors.
#pragma once

#include <string>

#include "platform/engine/Reflection.h"
#include "platform/engine/ui/Draggable.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/SlideDirection.h"
#include "platform/engine/ui/UiEvent.h"

namespace eng {

class Slider : public Selectable, public Draggable {
 public:
  SlideDirection direction = SlideDirection::LeftToRight;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  UiEvent<float> onValueChanged;

  float value() const { return value_; }
  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  bool wholeNumbers() const { return whole_; }
  float normalizedValue() const;
  // Values are clamped to the range (and rounded with wholeNumbers); a value that is not a
  // number is refused with a log line. Changing the range or rounding re-applies them.
  void setValue(float v);
  void setValueWithoutNotify(float v);
  void setNormalizedValue(float t);
  void setMinValue(float v);
  void setMaxValue(float v);
  void setWholeNumbers(bool on);

  void drag(const PointerEvent& e) override;
  void shown() override;

  static void reflect(TypeBuilder<Slider>& t);

 protected:
  void pressStarted(const PointerEvent& e) override { drag(e); }

 private:
  // Returns why a value is refused; empty when taken.
  std::string set(float v, bool notify);
  std::string trySetValue(float v) { return set(v, true); }
  std::string trySetMin(float v);
  std::string trySetMax(float v);
  std::string directionName() const;
  std::string trySetDirectionName(std::string name);
  float fit(float v) const;
  void refit();
  void updateParts();
  void report(const std::string& refusal) const;

  float value_ = 0;
  float min_ = 0;
  float max_ = 1;
  bool whole_ = false;
};

}  // namespace eng
