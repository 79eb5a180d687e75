// The parts of the main-menu scene, each built by its own file: the panels of the main menu
// (MenuPanels.cpp), the modes panel and level grids (MenuLevelGrid.cpp), the garage's panel
// and 3D set (MenuGarage.cpp).
#pragma once

#include "menu/GarageManager.h"
#include "menu/MainManager.h"
#include "menu/SoundManager.h"
#include "platform/engine/Object.h"

namespace menuscene {

struct Build {
  MainManager& menu;
  GarageManager& garage;
  SoundManager& sound;
  eng::Object& canvas;
};

eng::Object& menuObject(const Build& b);
eng::Object& garageObject(const Build& b);

void buildMainPanel(const Build& b);
void buildStorePanel(const Build& b);
void buildSettingsPanel(const Build& b);
void buildNotices(const Build& b);  // quit, not enough coins, rate us, welcome
void buildLoadingOverlay(const Build& b);
void buildRewardedVideos(const Build& b);  // after the main, levels and store panels
void buildModesPanel(const Build& b);
void buildLevelsPanel(const Build& b);
void buildGarage(const Build& b);  // the 3D set and the panel over it

}  // namespace menuscene
