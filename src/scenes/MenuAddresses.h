// What the menu's link operations open, from the settings: this game's store page, the
// publisher's page, the privacy policy and the four cross-promoted titles.
#pragma once

#include "menu/MainManager.h"

namespace menuscene {

void applyMenuAddresses(MainManager& menu);

}  // namespace menuscene
