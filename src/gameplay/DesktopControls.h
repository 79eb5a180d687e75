// What a desktop player expects of a running level beyond the driving keys: Escape (or a
// gamepad's Start) pauses and resumes, R restarts from the pause and fail panels, the horn and
// camera keys, and the level waits (paused) when the window loses focus, when the gamepad in
// use is unplugged, and while the console is open (resuming when it closes).
//
// "Running" is the driving view with its HUD up: not boarding, not on an outcome panel, not
// already paused, not leaving the scene.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Reflection.h"

class SettingsMenu;

class DesktopControls : public eng::Component {
 public:
  eng::Ref<SettingsMenu> settings;  // over the pause panel; Escape steps back out of it first

  void firstFrame() override;
  void frame() override;
  void appFocus(bool focused) override;

  static void reflect(eng::TypeBuilder<DesktopControls>& t);

 private:
  bool running() const;
  bool leaving() const;
  void pauseOrResume();
  void watchConsole();
  void watchGamepad();

  bool padConnected_ = false;
  bool consoleOpen_ = false;
  bool pausedForConsole_ = false;
};
