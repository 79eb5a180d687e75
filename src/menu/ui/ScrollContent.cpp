#include "menu/ui/ScrollContent.h"

#include <algorithm>

#include "platform/engine/Object.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/UiFocus.h"

namespace {
constexpr float kViewMargin = 16;  // canvas units kept between a focused element and the view's edge
}

void ScrollContent::lateFrame() {
  if (!bar || !content) return;
  followFocus();
  content->anchoredPosition.x = -bar->value() * travel;
}

void ScrollContent::followFocus() {
  const eng::Button* focused = eng::UiFocus::movedTo();
  if (!focused || travel <= 0) return;
  // The element of the row that holds the button.
  const eng::Object* item = &focused->object();
  while (item->parent() && item->parent() != &content->object()) item = item->parent();
  const auto* rect = item->parent() ? item->get<eng::RectTransform>() : nullptr;
  if (!rect) return;
  const float reach = (content->sizeDelta.x - rect->sizeDelta.x) / 2 - kViewMargin;
  const float x = rect->anchoredPosition.x - bar->value() * travel;  // where it is in the view
  float value = bar->value();
  if (x > reach) value += (x - reach) / travel;
  else if (x < -reach) value += (x + reach) / travel;
  bar->setValue(std::clamp(value, 0.0f, 1.0f));
}

ENG_REGISTER_TYPE(ScrollContent);

void ScrollContent::reflect(eng::TypeBuilder<ScrollContent>& t) {
  t.field("bar", &ScrollContent::bar).field("content", &ScrollContent::content).field("travel", &ScrollContent::travel);
}
