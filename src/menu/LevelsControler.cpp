/*
 * Calls the menu's UnlockLevels whenever this component is shown, and does nothing while no menu
 * instance exists.
 */
#include "menu/LevelsControler.h"

#include "menu/MainManager.h"

void LevelsControler::created() { instance = this; }

void LevelsControler::shown() {
  if (MainManager* menu = MainManager::instance.get()) menu->UnlockLevels();
}

ENG_REGISTER_TYPE(LevelsControler);

void LevelsControler::reflect(eng::TypeBuilder<LevelsControler>& t) { t.instance(&instance); }
