#include "gameplay/DesktopControls.h"

#include "gameplay/KeyBindings.h"
#include "gameplay/LevelManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Object.h"

namespace {

bool isUp(const eng::Ref<eng::Object>& o) { return o && o->activeInHierarchy(); }

}  // namespace

void DesktopControls::firstFrame() {
  gameplay::applyStoredBindings();
  reloadBindings();
  padConnected_ = eng::Engine::current().input.gamepad().connected;
  consoleOpen_ = eng::Engine::current().app.consoleOpen;
}

void DesktopControls::reloadBindings() {
  hornKey_ = gameplay::boundKey(gameplay::BoundAction::Horn);
  cameraKey_ = gameplay::boundKey(gameplay::BoundAction::Camera);
}

bool DesktopControls::leaving() const {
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
  if (isUp(settingsPanel)) {
    settingsPanel->setActive(false);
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
    pausedForConsole_ = true;
  } else if (!open && pausedForConsole_) {
    pausedForConsole_ = false;
    if (level && level->isPaused && !leaving()) level->Resume();
  }
}

void DesktopControls::watchGamepad() {
  const bool connected = eng::Engine::current().input.gamepad().connected;
  if (padConnected_ && !connected && running()) LevelManager::instance->Pause();
  padConnected_ = connected;
}

void DesktopControls::frame() {
  const eng::Input& input = eng::Engine::current().input;
  watchConsole();
  watchGamepad();
  LevelManager* level = LevelManager::instance.get();
  if (!level) return;
  if (input.keyDown("Escape") || input.gamepadButtonDown(eng::GamepadButton::Start)) pauseOrResume();
  if (input.keyDown("R") && !leaving() && !isUp(settingsPanel) && (isUp(level->PausePanel) || isUp(level->LevelFailPanel)))
    level->Restarts();
  // The camera key goes where the camera button is offered (not on level 1's first play).
  const bool cameraOffered = isUp(level->ChangeCam) && level->ChangeCam->localScale().x > 0;
  if (running() && cameraOffered && input.keyDown(cameraKey_)) level->ChangeCamera();
  if (eng::AudioSource* horn = level->Hornn.get()) {
    if (input.keyDown(hornKey_) && running()) horn->play();
    if (input.keyUp(hornKey_)) horn->stop();
  }
}

void DesktopControls::appFocus(bool focused) {
  if (!focused && running()) LevelManager::instance->Pause();
}

ENG_REGISTER_TYPE(DesktopControls);

void DesktopControls::reflect(eng::TypeBuilder<DesktopControls>& t) {
  t.field("settingsPanel", &DesktopControls::settingsPanel).op("reloadBindings", &DesktopControls::reloadBindings);
}
