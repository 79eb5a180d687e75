/*
 * Publishes the most recently created component as the shared instance, keeps its object across
 * scene loads and latches a run-wide flag on the first frame.
 */
#include "menu/ui/ScreenResolution.h"

#include "platform/engine/Object.h"

void ScreenResolution::created() {
  instance = this;
  object().dontDestroyOnLoad();
}

void ScreenResolution::firstFrame() {
  if (isDone) return;
  isDone = true;
}

ENG_REGISTER_TYPE(ScreenResolution);

void ScreenResolution::reflect(eng::TypeBuilder<ScreenResolution>& t) {
  t.instance(&instance).staticField("isDone", &isDone);
}
