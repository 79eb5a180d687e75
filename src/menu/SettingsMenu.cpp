/*
 * Turns presses on the settings panel into stored choices and rewrites the labels from what is
 * then stored. An operation does not set a label itself: it changes the store, the app's flag or
 * the wait for a key, then calls refresh(), which reads everything back. Rebinding spans frames:
 * Rebind() records the action and the frame number, frame() takes a key from a later frame, and
 * Back() or a new showing drops the wait.
 */
#include "menu/SettingsMenu.h"

#include <algorithm>
#include <string>

#include "gameplay/KeyBindings.h"
#include "gameplay/controlChange.h"
#include "menu/SoundManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Object.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/engine/ui/CanvasScaler.h"
#include "state/PrefKeys.h"

namespace {

// Percentages. From the default of 100 the limits are three steps down and five steps up.
constexpr int kUiScaleStep = 10, kUiScaleMin = 70, kUiScaleMax = 150;

void write(const eng::Ref<eng::Text>& t, const std::string& s) {
  if (t) t->text = s;
}

const char* onOff(bool on) { return on ? "On" : "Off"; }

// The fallback is the sound manager's own default, so label and sound agree before anything is
// stored. A value other than 1 reads as off.
bool soundOn() { return eng::prefs().getInt(SoundManager::_SOUND_PP, SoundManager::kDefaultSound) == 1; }
bool musicOn() { return eng::prefs().getInt(SoundManager::_MUSIC_PP, SoundManager::kDefaultMusic) == 1; }
bool wheelScheme() { return eng::prefs().getInt(keys::ControllerType, 0) != 0; }
int uiScalePercent() { return eng::prefs().getInt(eng::CanvasScaler::kUiScaleKey, 100); }

}  // namespace

bool SettingsMenu::isOpen() const { return object().activeInHierarchy(); }

void SettingsMenu::shown() {
  // A wait left from an earlier showing would otherwise bind the first key pressed after
  // reopening.
  listeningFor_ = -1;
  refresh();
}

void SettingsMenu::refresh() {
  write(soundLabel, onOff(soundOn()));
  write(musicLabel, onOff(musicOn()));
  write(schemeLabel, wheelScheme() ? "Wheel" : "Arrows");
  write(fullScreenLabel, onOff(eng::Engine::current().app.fullScreen));
  write(uiScaleLabel, std::to_string(uiScalePercent()) + " %");
  // Label i belongs to action i. The list is authored and may be shorter or longer than the
  // actions, hence both bounds. With listeningFor_ at 2 the third label shows the prompt; at -1
  // none does.
  for (size_t i = 0; i < bindingLabels.size() && i < static_cast<size_t>(gameplay::BoundAction::Count); ++i)
    write(bindingLabels[i], static_cast<int>(i) == listeningFor_ ? "press a key"
                                                                : gameplay::boundKey(static_cast<gameplay::BoundAction>(i)));
}

void SettingsMenu::frame() {
  // Not in the frame the wait began: the key (Enter) that pressed the binding button is no answer.
  if (listeningFor_ < 0 || eng::Engine::current().time().frame == listenedFrom_) return;
  const eng::Input& input = eng::Engine::current().input;
  for (const std::string& key : eng::Input::keyNames()) {
    // Escape can't be bound; Back() is what ends the wait without a new key.
    if (key == "Escape" || !input.keyDown(key)) continue;
    gameplay::bindKey(static_cast<gameplay::BoundAction>(listeningFor_), key);
    // Cleared before refresh(), or the label would still show the prompt instead of the new key.
    // Returning at once means that of two keys pressed in the same frame the first one listed
    // wins.
    listeningFor_ = -1;
    refresh();
    return;
  }
}

void SettingsMenu::Open() {
  object().setActive(true);
  refresh();
}

void SettingsMenu::Back() {
  if (listeningFor_ >= 0) {
    listeningFor_ = -1;
    refresh();
    return;
  }
  // With bindings present the panel does not hide itself; that is left to them.
  if (onClose.bindings.empty()) object().setActive(false);
  else onClose.invoke("SettingsMenu on " + object().path() + ": onClose");
}

void SettingsMenu::ToggleSound() {
  // SetSound() stores the choice, so refresh() reads the new value. Without a manager nothing is
  // stored and the label stays as it was.
  if (SoundManager* s = SoundManager::instance.get()) s->SetSound(soundOn() ? 0 : 1);
  refresh();
}

void SettingsMenu::ToggleMusic() {
  // SetMusic() stores nothing when its Music object is unset, so the label then keeps its old
  // text.
  if (SoundManager* s = SoundManager::instance.get()) s->SetMusic(musicOn() ? 0 : 1);
  refresh();
}

void SettingsMenu::ToggleScheme() {
  if (controlChange* c = schemes.get()) {
    // The stored scheme picks the opposite one. Nothing here writes that key, so the label changes
    // only if the stored value has changed by the time refresh() reads it.
    if (wheelScheme()) c->arrows();
    else c->Steering();
  }
  refresh();
}

void SettingsMenu::ToggleFullScreen() {
  // Taken by reference, so the flip reaches the app's own flag, which refresh() reads.
  bool& full = eng::Engine::current().app.fullScreen;
  full = !full;
  refresh();
}

void SettingsMenu::setUiScale(int percent) {
  // At 150 a step up asks for 160 and stays at 150; a stored value outside the range is pulled
  // back in on the next press.
  percent = std::clamp(percent, kUiScaleMin, kUiScaleMax);
  eng::prefs().setInt(eng::CanvasScaler::kUiScaleKey, percent);
  // The cast comes before the division: 110 gives 1.1, where whole-number division would give 1.
  eng::CanvasScaler::setUserScale(static_cast<float>(percent) / 100);
  refresh();
}

void SettingsMenu::UiScaleUp() { setUiScale(uiScalePercent() + kUiScaleStep); }
void SettingsMenu::UiScaleDown() { setUiScale(uiScalePercent() - kUiScaleStep); }

void SettingsMenu::Rebind(int action) {
  // The index comes from outside and is later cast to an action, so one out of range is ignored. A
  // valid call during a wait moves the wait to the new action.
  if (action < 0 || action >= static_cast<int>(gameplay::BoundAction::Count)) return;
  listeningFor_ = action;
  listenedFrom_ = eng::Engine::current().time().frame;
  refresh();
}

ENG_REGISTER_TYPE(SettingsMenu);

void SettingsMenu::reflect(eng::TypeBuilder<SettingsMenu>& t) {
  t.field("soundLabel", &SettingsMenu::soundLabel)
      .field("musicLabel", &SettingsMenu::musicLabel)
      .field("schemeLabel", &SettingsMenu::schemeLabel)
      .field("fullScreenLabel", &SettingsMenu::fullScreenLabel)
      .field("uiScaleLabel", &SettingsMenu::uiScaleLabel)
      .field("bindingLabels", &SettingsMenu::bindingLabels)
      .field("schemes", &SettingsMenu::schemes)
      .field("onClose", &SettingsMenu::onClose)
      .readOnly<bool>("listening", [](const SettingsMenu& m) { return m.listening(); })
      .op("Open", &SettingsMenu::Open)
      .op("Back", &SettingsMenu::Back)
      .op("ToggleSound", &SettingsMenu::ToggleSound)
      .op("ToggleMusic", &SettingsMenu::ToggleMusic)
      .op("ToggleScheme", &SettingsMenu::ToggleScheme)
      .op("ToggleFullScreen", &SettingsMenu::ToggleFullScreen)
      .op("UiScaleUp", &SettingsMenu::UiScaleUp)
      .op("UiScaleDown", &SettingsMenu::UiScaleDown)
      .op("Rebind", &SettingsMenu::Rebind);
}
