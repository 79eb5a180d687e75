/*
 * Builds the settings card in two stages. buildSettingsCard lays out two columns of controls,
 * binds them by name to SettingsMenu or SoundManager and stores the value labels in the menu, but
 * gives the touch controls row a caption only. buildSettingsPanel then puts a button in that row.
 * Value captions start empty and are left for the menu to write through the stored pointers.
 */
#include "scenes/SettingsPanel.h"

#include <string>

#include "gameplay/KeyBindings.h"
#include "gameplay/controlChange.h"
#include "menu/SettingsMenu.h"
#include "menu/SoundManager.h"
#include "platform/engine/Object.h"
#include "platform/engine/ui/Button.h"
#include "scenes/UiKit.h"

namespace {

using eng::Object;
using eng::Vec2;

// Centres measured from the card's centre. On the left, a caption 170 wide spans -335 to -165 and
// a button 150 wide spans -155 to -5, a gap of 10.
constexpr float kLeftLabel = -250, kLeftControl = -80, kRightLabel = 150, kRightControl = 290;
constexpr float kRowTop = 125, kRow = 47;

// Rows count downwards: row 0 is at 125 and row 6 at 125 - 282 = -157, whose 40 high controls end
// at -177, just above the BACK button's top at -193.
float row(int i) { return kRowTop - kRow * static_cast<float>(i); }

void caption(Object& card, const std::string& name, float x, float y, const std::string& text) {
  kit::write(kit::element(card, name, {x, y}, {170, 40}), text, 22, eng::Text::Align::MiddleLeft);
}

// A button on the settings menu whose caption shows the setting's value.
eng::Text& valueButton(Object& card, const std::string& name, Vec2 at, SettingsMenu& menu, const std::string& op,
                       eng::Value argument = {}, Vec2 size = {150, 40}) {
  eng::Button& b = kit::button(card, name, at, size, "", kit::kQuiet);
  b.onClick.bind(menu.object(), "SettingsMenu", op, std::move(argument));
  // Relies on kit::button naming its caption object "Label"; without an icon that child is made
  // even for an empty caption.
  return *b.object().child("Label")->get<eng::Text>();
}

}  // namespace

SettingsCard buildSettingsCard(Object& canvas, SoundManager& sound) {
  Object& panel = kit::panel(canvas, "SettingsPanel", kit::kBackdrop, "Settings", {820, 540});
  // The name must match the one kit::card gives the box.
  Object& card = *panel.child("Card");
  auto& menu = panel.add<SettingsMenu>();

  caption(card, "SoundCaption", kLeftLabel, row(0), "Sound");
  menu.soundLabel = &valueButton(card, "Sound", {kLeftControl, row(0)}, menu, "ToggleSound");
  caption(card, "MusicCaption", kLeftLabel, row(1), "Music");
  menu.musicLabel = &valueButton(card, "Music", {kLeftControl, row(1)}, menu, "ToggleMusic");
  caption(card, "VolumeCaption", kLeftLabel, row(2), "Volume");
  // The volumes bypass the menu: both sliders call the SoundManager directly, and it keeps the
  // pointers to them.
  sound.soundVolumeSlider = &kit::stepSlider(card, "SoundVolume", {kLeftControl, row(2)}, {200, 20}, 10, sound.object(), "SoundManager",
                                            "SetSoundVolume", kit::kTrack, kit::kAction);
  caption(card, "MusicVolumeCaption", kLeftLabel, row(3), "Music volume");
  sound.musicVolumeSlider = &kit::stepSlider(card, "MusicVolume", {kLeftControl, row(3)}, {200, 20}, 10, sound.object(), "SoundManager",
                                            "SetMusicVolume", kit::kTrack, kit::kAction);
  caption(card, "SchemeCaption", kLeftLabel, row(4), "Touch controls");
  caption(card, "FullScreenCaption", kLeftLabel, row(5), "Full screen");
  menu.fullScreenLabel = &valueButton(card, "FullScreen", {kLeftControl, row(5)}, menu, "ToggleFullScreen");
  caption(card, "UiScaleCaption", kLeftLabel, row(6), "Interface size");
  // Minus, readout and plus fill the width of one ordinary button: 40 + 70 + 40 = 150, from -155
  // to -5.
  valueButton(card, "UiSmaller", {kLeftControl - 55, row(6)}, menu, "UiScaleDown", {}, {40, 40}).text = "-";
  menu.uiScaleLabel = &kit::write(kit::element(card, "UiScale", {kLeftControl, row(6)}, {70, 40}), "", 22);
  valueButton(card, "UiLarger", {kLeftControl + 55, row(6)}, menu, "UiScaleUp", {}, {40, 40}).text = "+";

  // One caption per BoundAction, in the enum's order. The loop runs to Count, so a new action
  // needs an entry here too.
  static const char* const kBindingCaptions[] = {"Drive", "Brake", "Handbrake", "Horn", "Camera"};
  for (int i = 0; i < static_cast<int>(gameplay::BoundAction::Count); ++i) {
    const std::string name = std::string("Bind_") + gameplay::actionName(static_cast<gameplay::BoundAction>(i));
    caption(card, name + "Caption", kRightLabel, row(i), kBindingCaptions[i]);
    // Pushed in action order, so bindingLabels[i] belongs to the action that Rebind receives as i.
    menu.bindingLabels.push_back(&valueButton(card, name, {kRightControl, row(i)}, menu, "Rebind", i));
  }
  eng::Button& back = kit::button(card, "BackButton", {0, -225}, kit::kButtonSize, "BACK", kit::kAction);
  back.onClick.bind(menu.object(), "SettingsMenu", "Back");
  panel.setActive(false);
  return {menu, card, {kLeftControl, row(4)}, back};
}

// The returned struct is const, but its members are references, so the menu can still be changed
// through it.
SettingsMenu& buildSettingsPanel(Object& canvas, SoundManager& sound, controlChange* schemes) {
  const SettingsCard settings = buildSettingsCard(canvas, sound);
  settings.menu.schemes = schemes;
  settings.menu.schemeLabel = &valueButton(settings.card, "Scheme", settings.schemeAt, settings.menu, "ToggleScheme");
  return settings.menu;
}
