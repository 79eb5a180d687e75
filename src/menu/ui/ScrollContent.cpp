#include "menu/ui/ScrollContent.h"

void ScrollContent::lateFrame() {
  if (bar && content) content->anchoredPosition.x = -bar->value() * travel;
}

ENG_REGISTER_TYPE(ScrollContent);

void ScrollContent::reflect(eng::TypeBuilder<ScrollContent>& t) {
  t.field("bar", &ScrollContent::bar).field("content", &ScrollContent::content).field("travel", &ScrollContent::travel);
}
