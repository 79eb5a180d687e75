// The mode choice, the level grid's locks, markers and scroll glide, and opening a level.
#include <algorithm>
#include <string>

#include "menu/MainManager.h"
#include "menu/MenuRefs.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/tween/Tweens.h"
#include "state/PrefKeys.h"

using menu::setShown;

namespace {

// Only this value is compared against, so any other stored mode, including the 0 read from a fresh
// store, takes the timed branch.
constexpr int kClassic = 1;
constexpr double kGlideSeconds = 1;  // real time
// Share of the remaining distance covered per second of frame time. At 30 frames a second each
// frame covers about a sixth, so after the one-second glide less than 1% is left.
constexpr float kGlideRate = 5;

int currentMode() { return eng::prefs().getInt(keys::Mode, 0); }

// Open levels of a mode as the menu reads them (level 1 is open on a fresh store).
int openLevels(bool classic) { return eng::prefs().getInt(classic ? keys::UnlockedLevels : keys::Mode2, 1); }

eng::Object* markerOf(const std::vector<eng::Ref<eng::Object>>& buttons, int index) {
  // Callers may pass -1 when no level is open, so the range is checked before the cast to an
  // unsigned index.
  if (index < 0 || static_cast<size_t>(index) >= buttons.size() || !buttons[static_cast<size_t>(index)]) return nullptr;
  const auto& children = buttons[static_cast<size_t>(index)]->children();
  return children.size() > 1 ? children[1].get() : nullptr;
}

}  // namespace

// The steps are unevenly spaced, so a formula such as n / 8 would not reproduce them. For example,
// 20 open levels give 0.263, and 57 or more fall through to 1.
float MainManager::scrollPositionFor(int n) {
  if (n >= 1 && n <= 8) return 0;
  if (n >= 9 && n <= 16) return 0.125f;
  if (n >= 17 && n <= 24) return 0.263f;
  if (n >= 25 && n <= 32) return 0.414f;
  if (n >= 33 && n <= 40) return 0.574f;
  if (n >= 41 && n <= 48) return 0.727f;
  if (n >= 49 && n <= 56) return 0.889f;
  return 1;
}

void MainManager::ModeSelect(int mode) {
  setShown(ModesPanel, false);
  // Stored before the level panel is shown, because showing the grid applies the locks of the
  // stored mode.
  eng::prefs().setInt(keys::Mode, mode);
  playAudio(menu::kClipOpen);
  if (mode == kClassic) {
    setShown(Mode1Scroll, true);
    setShown(Mode2Scroll, false);
    ShowLevelsPanel(true);
    const int n = openLevels(true);
    eng::Log::print("LEVEL NUMBER : " + std::to_string(n));
    classicScrollValue = scrollPositionFor(n);
  } else {
    setShown(Mode1Scroll, false);
    setShown(Mode2Scroll, true);
    ShowLevelsPanel(true);
    timeScrollValue = scrollPositionFor(openLevels(false));
  }
  doScrolsValue = true;
  eng::delayedCall(kGlideSeconds, [this] { DisableDoScrollValues(); }, this).timeMode(eng::TimeMode::Real);
}

void MainManager::DisableDoScrollValues() { doScrolsValue = false; }

void MainManager::lateFrame() {
  if (!doScrolsValue) return;
  // The clamp keeps a long frame from overshooting: from 0.2 seconds upward t is 1 and the bar
  // lands on its target.
  const float t = std::clamp(eng::gameTime().delta * kGlideRate, 0.0f, 1.0f);
  glide(ClassicScroll.get(), classicScrollValue, t);
  glide(TimeScroll.get(), timeScrollValue, t);
}

void MainManager::glide(eng::Scrollbar* bar, float target, float t) {
  // Moves by a fraction of the gap: from 1 towards 0.263 with t at 0.25, the bar goes to about
  // 0.816.
  if (bar) bar->setValue(bar->value() + (target - bar->value()) * t);
}

// Puts every lock back before removing the open ones, so repeated calls and mode changes start
// from the same state. The list of the mode not selected stays fully locked.
void MainManager::UnlockLevels() {
  for (const auto& lock : LevelsLocks) setShown(lock, true);
  for (const auto& lock : LevelsLocksMode2) setShown(lock, true);
  if (currentMode() == kClassic) {
    const int n = openLevels(true);
    eng::Log::print("UnlockedLevels " + std::to_string(n));
    applyLocks(LevelsLocks, n, watchVideoToUnlockClassic.get());
  } else {
    applyLocks(LevelsLocksMode2, openLevels(false), watchVideoToUnlocktimelevel.get());
  }
  focusOnCurrentLevel();
}

// Levels 1 to `open` lose their locks; the unlock-by-video button sits on the first locked one.
void MainManager::applyLocks(const std::vector<eng::Ref<eng::Object>>& locks, int open, eng::Object* unlockByVideo) {
  const int levels = static_cast<int>(locks.size());
  // Caps a stored count larger than the grid. With 60 locks and 12 open, indices 0 to 11 are
  // hidden and the video button goes to index 12, level 13.
  open = std::min(open, levels);
  for (int k = 0; k < open; ++k) setShown(locks[static_cast<size_t>(k)], false);
  if (!unlockByVideo) return;
  if (open < levels) {
    // A count below 1 (never written by the game) leaves every level locked: the button goes
    // on level 1's lock.
    eng::Object* firstLocked = locks[static_cast<size_t>(std::max(open, 0))].get();
    if (!firstLocked) return;
    unlockByVideo->setParent(firstLocked, false);
    // Positions are relative to the parent, so they are zeroed after the move to place the button
    // at the lock's origin.
    unlockByVideo->setLocalPosition({0, 0, 0});
    if (auto* rect = unlockByVideo->get<eng::RectTransform>()) rect->setLocalPosition({0, 0});
  } else {
    // No locked level remains to offer.
    unlockByVideo->setActive(false);
  }
}

void MainManager::focusOnCurrentLevel() {
  const bool classic = currentMode() == kClassic;
  const int n = std::min(openLevels(classic), levelCount());
  const auto& buttons = classic ? ClassicLevelMode1 : ClassicLevelMode2;
  // With 5 open levels the marker on button index 4 turns on and the one on index 3 turns off.
  if (eng::Object* marker = markerOf(buttons, n - 1)) marker->setActive(true);
  if (n >= 2)
    if (eng::Object* previous = markerOf(buttons, n - 2)) previous->setActive(false);
}

// The static levelIndex survives the scene change, and the stored copy outlasts the run; both are
// set before loading starts.
void MainManager::OpenLevel(int i) {
  levelIndex = i;
  playAudio(menu::kClipOpen);
  eng::prefs().setInt(keys::CurrentLevel, i);
  ShowMainPanel(false);
  openGameplay();
}

void MainManager::openGameplay() {
  setShown(MainMenuToLoading, true);
  OpenLevelNow();
}

// Loads the loading scene, not gameplay itself.
void MainManager::OpenLevelNow() { eng::Engine::current().scenes().load(menu::kLoadingScene); }

void MainManager::_unlockAllLevels() {
  // Both counts are written first because UnlockLevels and CheckBtns read them back from the
  // store.
  eng::prefs().setInt(keys::UnlockedLevels, levelCount());
  eng::prefs().setInt(keys::Mode2, levelCount());
  UnlockLevels();
  CheckBtns();
}

void MainManager::UnlockAllLevels() {
  eng::prefs().setInt(keys::UnlockedLevels, levelCount());
  UnlockLevels();
}

// Clears the flag before reloading the menu scene, so the new menu starts with it already stored.
void MainManager::finishTutorial() {
  eng::prefs().setInt(keys::FirstTime, 0);
  eng::Engine::current().scenes().load(menu::kMenuScene);
}
