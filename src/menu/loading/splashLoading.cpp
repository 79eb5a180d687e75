/*
 * Hands the whole job to one routine started on the first frame: it waits out splashLoadtime, 3
 * seconds unless set otherwise, then loads the menu scene.
 */
#include "menu/loading/splashLoading.h"

#include "menu/MainManager.h"
#include "platform/engine/Engine.h"

void splashLoading::firstFrame() { startRoutine(OpenGameplay(), "OpenGameplay"); }

eng::Routine splashLoading::OpenGameplay() {
  co_await eng::seconds(splashLoadtime);
  eng::Engine::current().scenes().load(menu::kMenuScene);
}

ENG_REGISTER_TYPE(splashLoading);

void splashLoading::reflect(eng::TypeBuilder<splashLoading>& t) {
  t.field("splashLoadtime", &splashLoading::splashLoadtime).op("OpenGameplay", &splashLoading::OpenGameplay);
}
