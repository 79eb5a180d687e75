// The settings panel of a scene: sound and music switches and volumes, the control scheme,
// full screen, the interface scale and the key bindings, on the kit's card. Hidden until its
// SettingsMenu is opened.
#pragma once

namespace eng {
class Object;
}
class SettingsMenu;
class SoundManager;
class controlChange;

SettingsMenu& buildSettingsPanel(eng::Object& canvas, SoundManager& sound, controlChange* schemes);
