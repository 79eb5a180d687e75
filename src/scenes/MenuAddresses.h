// The addresses the menu's link operations open: this game's store page, the publisher's page,
// the privacy policy and the four cross-promoted titles, all kept here in one place.
#pragma once

#include "menu/MainManager.h"

namespace menuscene {

void applyMenuAddresses(MainManager& menu);

}  // namespace menuscene
