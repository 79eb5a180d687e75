/*
 * Sets the button and its lock from a single read of the store at each showing, so the two agree;
 * a missing entry counts as 0, locked.
 */
#include "menu/modeHandler.h"

#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/PreferenceStore.h"
#include "state/PrefKeys.h"

void modeHandler::shown() { check(); }

void modeHandler::check() {
  const bool open = eng::prefs().getInt(keys::UnlockedLevels, 0) >= 2;
  if (open) eng::Log::print("MODE");
  if (!mode2) return;
  mode2->setInteractable(open);
  const auto& children = mode2->object().children();
  // The size check lets a button without a second child pass.
  if (children.size() > 1) children[1]->setActive(!open);
}

ENG_REGISTER_TYPE(modeHandler);

void modeHandler::reflect(eng::TypeBuilder<modeHandler>& t) {
  t.field("mode2", &modeHandler::mode2).op("check", &modeHandler::check);
}
