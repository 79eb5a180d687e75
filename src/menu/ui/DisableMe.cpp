#include "menu/ui/DisableMe.h"

#include "platform/engine/Log.h"
#include "platform/engine/Object.h"

void DisableMe::created() { instance = this; }

// Showing it again restarts the countdown rather than leaving an earlier, shorter one running.
void DisableMe::shown() {
  cancelInvoke("killMe");
  invoke("killMe", time);
}

void DisableMe::killMe() {
  if (!panel) {
    eng::Log::print("panel is Null");
    return;
  }
  panel->setActive(false);
}

ENG_REGISTER_TYPE(DisableMe);

void DisableMe::reflect(eng::TypeBuilder<DisableMe>& t) {
  t.instance(&instance).field("panel", &DisableMe::panel).field("time", &DisableMe::time).op("killMe", &DisableMe::killMe);
}
