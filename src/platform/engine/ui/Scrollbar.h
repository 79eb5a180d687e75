// A scroll bar: a value 0..1 (the scroll position) and a handle size 0..1 (the visible share).
// Pressing or dragging puts the handle's centre under the pointer. Every change of the value
// calls onValueChanged with the new value. The handle, when set, follows by its anchors.
#pragma once

#include <string>

#include "platform/engine/Reflection.h"
#include "platform/engine/ui/Draggable.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/SlideDirection.h"
#include "platform/engine/ui/UiEvent.h"

namespace eng {

class Scrollbar : public Selectable, public Draggable {
 public:
  SlideDirection direction = SlideDirection::LeftToRight;
  Ref<RectTransform> handleRect;
  UiEvent<float> onValueChanged;

  float value() const { return value_; }
  float size() const { return size_; }
  // Both clamped to 0..1; a value that is not a number is refused with a log line.
  void setValue(float v);
  void setSize(float s);

  void drag(const PointerEvent& e) override;
  void shown() override;

  static void reflect(TypeBuilder<Scrollbar>& t);

 protected:
  void pressStarted(const PointerEvent& e) override { drag(e); }

 private:
  std::string trySetValue(float v);
  std::string trySetSize(float s);
  std::string directionName() const;
  std::string trySetDirectionName(std::string name);
  void updateHandle();
  void report(const std::string& refusal) const;

  float value_ = 0;
  float size_ = 0.2f;
};

}  // namespace eng
