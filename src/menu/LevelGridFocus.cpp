/*
 * Picks the button list by whether the first mode's scroll is active, walks it from the last level
 * down and focuses the first marked one; with no menu or no marked level the focus stays as it
 * was.
 */
#include "menu/LevelGridFocus.h"

#include "menu/MainManager.h"
#include "platform/engine/ui/UiFocus.h"

namespace {

// The size test comes first because a button with fewer than two children has no entry 1 to read.
bool marked(const eng::Object& levelButton) {
  const auto& children = levelButton.children();
  return children.size() > 1 && children[1]->activeSelf();
}

}  // namespace

void LevelGridFocus::shown() {
  const MainManager* menu = MainManager::instance.get();
  if (!menu) return;
  const bool classic = menu->Mode1Scroll && menu->Mode1Scroll->activeSelf();
  const auto& buttons = classic ? menu->ClassicLevelMode1 : menu->ClassicLevelMode2;
  // The highest marked level: markers of lower levels may stay lit after a grant.
  for (auto it = buttons.rbegin(); it != buttons.rend(); ++it) {
    eng::Object* level = it->get();
    if (!level || !marked(*level)) continue;
    if (auto* button = level->get<eng::Button>()) eng::UiFocus::focus(*button);
    return;
  }
}

ENG_REGISTER_TYPE(LevelGridFocus);

void LevelGridFocus::reflect(eng::TypeBuilder<LevelGridFocus>&) {}
