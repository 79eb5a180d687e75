// The settings panel: sound and music (through the scene's SoundManager), the on-screen
// control scheme, full screen, the interface scale, and the desktop key bindings. A binding
// button waits for the next key pressed (Escape keeps the old one); Escape otherwise closes
// the panel, by its `onClose` bindings when it has some (the menu's own panel rules), else by
// hiding it. Every choice is stored at once: the sound keys as the sound manager keeps them,
// the rest under keys of our own.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Reflection.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiEvent.h"

class controlChange;

class SettingsMenu : public eng::Component {
 public:
  eng::Ref<eng::Text> soundLabel, musicLabel, schemeLabel, fullScreenLabel, uiScaleLabel;
  std::vector<eng::Ref<eng::Text>> bindingLabels;  // drive, brake, handbrake, horn, camera
  eng::Ref<controlChange> schemes;                 // the driving controls' scheme switch
  eng::UiEvent<> onClose;                          // what closing does; none: the panel hides

  void shown() override;
  void frame() override;

  bool isOpen() const;
  bool listening() const { return listeningFor_ >= 0; }

  void Open();
  void Back();  // stops waiting for a key, else closes the panel
  void ToggleSound();
  void ToggleMusic();
  void ToggleScheme();
  void ToggleFullScreen();
  void UiScaleUp();
  void UiScaleDown();
  void Rebind(int action);

  static void reflect(eng::TypeBuilder<SettingsMenu>& t);

 private:
  void refresh();
  void setUiScale(int percent);
  int listeningFor_ = -1;
  uint64_t listenedFrom_ = 0;
};
