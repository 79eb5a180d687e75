// Event logger for screens, level starts and ends, and menu actions. Every line carries the
// app's version code; screen events are logged only the first time they ever happen.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Reflection.h"

class VersionCode : public eng::Component {
 public:
  static inline eng::Ref<VersionCode> instance;

  float _CurrentVersionCode = 0;

  void created() override;
  void firstFrame() override;

  void Splash(int count);
  void ModeScreen();
  void MainMenu();
  void LevelScreen();
  void Inventory();
  void Gameplay();
  void ClassicLevelStart(int p_value);
  void ClassicLevelEnd(int p_value);
  void TimeLevelStart(int p_value);
  void TimeLevelEnd(int p_value);
  void Endless(int p_value);
  void Home();
  void Restart();
  void Pause();
  void Setting();
  void Store();
  void rateUs();
  void Exit();

  // The version string as a decimal number times ten ("1.2" gives 12); 0 when it does not parse.
  static float versionCodeOf(const std::string& version);
  // The number as the lines write it: no trailing zeros (12, 12.5).
  static std::string formatCode(float code);

  static void reflect(eng::TypeBuilder<VersionCode>& t);

 private:
  void logEvent(const char* opening, const std::string& parameter = {});
  void logFirstTime(const char* flagKey, const char* opening);
};
