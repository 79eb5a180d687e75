#include "platform/engine/ui/Button.h"

#include "platform/engine/Object.h"
#include "platform/engine/ui/UiRaycast.h"

namespace eng {

namespace {
// The control a release at `p` lands on: the first selectable from the topmost hit upward.
const Object* controlUnder(Vec2 p) {
  auto hit = UiRaycast::top(p);
  for (const Object* o = hit ? hit->object : nullptr; o; o = o->parent())
    for (Selectable* s : o->getAll<Selectable>())
      if (s->isActiveAndEnabled()) return o;
  return nullptr;
}
}  // namespace

void Button::click() {
  if (!isActiveAndEnabled() || !interactable()) return;
  onClick.invoke("Button on " + object().path() + ": onClick");
}

void Button::pressEnded(const PointerEvent& e) {
  if (controlUnder(e.position) == &object()) click();
}

ENG_REGISTER_TYPE(Button);

void Button::reflect(TypeBuilder<Button>& t) {
  t.base<Selectable>().field("onClick", &Button::onClick).op("click", &Button::click);
}

}  // namespace eng
