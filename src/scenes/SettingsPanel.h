// The settings panel of a scene: sound and music switches and volumes, the control scheme,
// full screen, the interface scale and the key bindings, on the kit's card. Hidden until its
// SettingsMenu is opened.
#pragma once

#include "platform/engine/Math.h"

namespace eng {
class Button;
class Object;
}  // namespace eng
class SettingsMenu;
class SoundManager;
class controlChange;

// What a scene finishes itself: the control scheme's control (its caption is on the card; the
// control goes at `schemeAt`) and what BACK leads to.
struct SettingsCard {
  SettingsMenu& menu;
  eng::Object& card;
  eng::Vec2 schemeAt;
  eng::Button& back;  // calls SettingsMenu.Back
};
SettingsCard buildSettingsCard(eng::Object& canvas, SoundManager& sound);

// The driving scene's panel: the scheme is one button that switches the driving controls.
SettingsMenu& buildSettingsPanel(eng::Object& canvas, SoundManager& sound, controlChange* schemes);
