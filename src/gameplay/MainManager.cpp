/*
 * Registers the type and exposes the shared level index through reflection.
 */
#include "gameplay/MainManager.h"

ENG_REGISTER_TYPE(MainManager);

void MainManager::reflect(eng::TypeBuilder<MainManager>& t) { t.staticField("levelIndex", &MainManager::levelIndex); }
