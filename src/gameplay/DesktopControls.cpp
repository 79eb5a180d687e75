/*
 * Turns keys, gamepad, focus and console changes into calls on the shared LevelManager. Each frame
 * the console and gamepad watchers run first, then the keys are read. Nearly every action is gated
 * by running() or leaving(), which are worked out afresh from the level's flags and panels.
 */
#include "gameplay/DesktopControls.h"

#include "gameplay/KeyBindings.h"
#include "gameplay/LevelManager.h"
#include "menu/SettingsMenu.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Object.h"

namespace {

bool isUp(const eng::Ref<eng::Object>& o) { return o && o->activeInHierarchy(); }

}  // namespace

void DesktopControls::firstFrame() {
  gameplay::applyStoredBindings();
  // Both states are read once at the start, so a console already open or a pad already connected
  // does not count as a change on the first frame.
  padConnected_ = eng::Engine::current().input.gamepad().connected;
  consoleOpen_ = eng::Engine::current().app.consoleOpen;
}

bool DesktopControls::leaving() const {
  // No LevelManager counts as leaving, so callers treat both cases alike.
  LevelManager* level = LevelManager::instance.get();
  return !level || isUp(level->loadingPanel);
}

bool DesktopControls::running() const {
  LevelManager* level = LevelManager::instance.get();
  return level && !leaving() && level->levelStart && level->canFail && !level->isPaused && isUp(level->GameplayPanel) &&
         !isUp(level->congratsPanel);
}

void DesktopControls::pauseOrResume() {
  LevelManager* level = LevelManager::instance.get();
  if (!level || leaving()) return;
  // The order matters: open settings are closed first and the level stays paused, the next press
  // resumes, and only a running level is paused.
  if (settings && settings->isOpen()) {
    settings->Back();
  } else if (level->isPaused && isUp(level->PausePanel)) {
    level->Resume();
  } else if (running()) {
    level->Pause();
  }
}

void DesktopControls::watchConsole() {
  const bool open = eng::Engine::current().app.consoleOpen;
  if (open == consoleOpen_) return;
  consoleOpen_ = open;
  LevelManager* level = LevelManager::instance.get();
  if (open && running()) {
    level->Pause();
    // Set only when the console caused the pause, so closing it does not resume a level the player
    // had already paused.
    pausedForConsole_ = true;
  } else if (!open && pausedForConsole_) {
    pausedForConsole_ = false;
    if (level && level->isPaused && !leaving()) level->Resume();
  }
}

void DesktopControls::watchGamepad() {
  const bool connected = eng::Engine::current().input.gamepad().connected;
  // Acts only on the change from connected to unplugged. running() is false without a
  // LevelManager, so the instance exists when it is used.
  if (padConnected_ && !connected && running()) LevelManager::instance->Pause();
  padConnected_ = connected;
}

void DesktopControls::frame() {
  const eng::Input& input = eng::Engine::current().input;
  watchConsole();
  watchGamepad();
  LevelManager* level = LevelManager::instance.get();
  if (!level) return;
  static const std::string kPause = "Escape", kRestart = "R";  // asked every frame
  if (input.keyDown(kPause) || input.gamepadButtonDown(eng::GamepadButton::Start)) pauseOrResume();
  if (input.keyDown(kRestart) && !leaving() && !(settings && settings->isOpen()) && (isUp(level->PausePanel) || isUp(level->LevelFailPanel)))
    level->Restarts();
  // The camera key goes where the camera button is offered (not on level 1's first play).
  const bool cameraOffered = isUp(level->ChangeCam) && level->ChangeCam->localScale().x > 0;
  const std::string horn = gameplay::boundKey(gameplay::BoundAction::Horn);
  if (running() && cameraOffered && input.keyDown(gameplay::boundKey(gameplay::BoundAction::Camera)))
    level->ChangeCamera();
  if (eng::AudioSource* sound = level->Hornn.get()) {
    if (input.keyDown(horn) && running()) sound->play();
    // Unlike the press, the release is not tied to running(), so a horn held while the level
    // pauses still stops when the key comes up.
    if (input.keyUp(horn)) sound->stop();
  }
}

void DesktopControls::appFocus(bool focused) {
  if (!focused && running()) LevelManager::instance->Pause();
}

ENG_REGISTER_TYPE(DesktopControls);

void DesktopControls::reflect(eng::TypeBuilder<DesktopControls>& t) {
  t.field("settings", &DesktopControls::settings);
}
