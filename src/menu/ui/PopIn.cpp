/*
 * Sets the scale to zero at once, so nothing shows during the delay, then tweens one float up to 1
 * and writes it to all three axes.
 */
#include "menu/ui/PopIn.h"

#include "platform/engine/Object.h"
#include "platform/tween/Tweens.h"

void PopIn::shown() {
  eng::Object& o = object();
  o.setLocalScale({0, 0, 0});
  eng::Object* self = &o;
  eng::tweenFloat(
      o, [self] { return self->localScale().x; }, [self](float s) { self->setLocalScale({s, s, s}); }, 1, duration)
      .ease(eng::Ease::OutBack)
      .delay(delay)
      .timeMode(eng::TimeMode::Real);
}

ENG_REGISTER_TYPE(PopIn);

void PopIn::reflect(eng::TypeBuilder<PopIn>& t) {
  t.field("delay", &PopIn::delay).field("duration", &PopIn::duration);
}
