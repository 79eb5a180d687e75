/*
 * Writes game events to the log as lines tagged with the version code. The first frame works out
 * the code, adds one to the stored play count and logs the splash line; events logged before that
 * carry code 0. Events end in logEvent, but the five screen events pass through logFirstTime
 * first, which keeps one preference flag per screen.
 */
#include "services/VersionCode.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/PreferenceStore.h"
#include "state/PrefKeys.h"

namespace {
// Closes the two tags that each opening string leaves open, the inner bold one first.
constexpr const char* kClose = "</b></color>";
}

void VersionCode::created() { instance = this; }

void VersionCode::firstFrame() {
  // Must come before Splash, which writes this value into its line.
  _CurrentVersionCode = versionCodeOf(eng::Engine::current().app.version);
  const int count = eng::addToInt(eng::prefs(), keys::PlayCount, 1);
  Splash(count);
  eng::Log::print("Application.version: " + formatCode(_CurrentVersionCode));
}

// The whole string has to be one plain decimal: "1.25" gives 1.25 * 10 = 12.5. For "1.2.3" parsing
// stops at the second dot, so ptr is short of end and the result is 0; "1e2" gives 0 too, because
// the fixed format takes no exponent.
float VersionCode::versionCodeOf(const std::string& version) {
  float value = 0;
  const char* begin = version.data();
  const char* end = begin + version.size();
  auto [ptr, ec] = std::from_chars(begin, end, value, std::chars_format::fixed);
  if (ec != std::errc() || ptr != end || version.empty()) return 0;
  // from_chars also takes "nan", "inf" and "infinity": they are no decimal numbers, and a
  // version near the float limit would become inf once scaled.
  const float code = value * 10.0f;
  return std::isfinite(code) ? code : 0;
}

// Seven significant digits hide the float's rounding noise. From ten million on the format
// switches to an exponent: 10000000 becomes "1e+07".
std::string VersionCode::formatCode(float code) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(code));
  return buf;
}

// The parts are joined without separators: Splash with code 12 and count 3 reads
// "Splash_V12count_3" between the tags.
void VersionCode::logEvent(const char* opening, const std::string& parameter) {
  eng::Log::print(std::string(opening) + formatCode(_CurrentVersionCode) + parameter + kClose);
}

void VersionCode::logFirstTime(const char* flagKey, const char* opening) {
  // A key not stored yet reads as 0 and lets the event through; any other value means it was
  // logged before. The flag is shared by all versions, so an update does not log the screen again.
  if (eng::prefs().getInt(flagKey, 0) != 0) return;
  eng::prefs().setInt(flagKey, 1);
  logEvent(opening);
}

// Has no flag, so it is logged on each first frame, with the play count.
void VersionCode::Splash(int count) { logEvent("<color=#00B5FF><b>Splash_V", "count_" + std::to_string(count)); }
void VersionCode::ModeScreen() { logFirstTime(keys::ModeE, "<color=#00B5FF><b>Mode_V"); }
void VersionCode::MainMenu() { logFirstTime(keys::MainMenuE, "<color=#00B5FF><b>MainMenu_V"); }
void VersionCode::LevelScreen() { logFirstTime(keys::LevelScreenE, "<color=#00B5FF><b>Level_V"); }
// The line says "Gerage", not the method's name: search the log for that text.
void VersionCode::Inventory() { logFirstTime(keys::InventoryE, "<color=#00B5FF><b>Gerage_V"); }
void VersionCode::Gameplay() { logFirstTime(keys::GameplayE, "<color=#00B5FF><b>Gameplay_V"); }
// The level events add p unchanged and are logged on every call: code 12 and p 3 give
// "GameStart_V12Count_3". The timed pair differs only by "Time" in the opening.
void VersionCode::ClassicLevelStart(int p) { logEvent("<color=#00B5FF><b>GameStart_V", "Count_" + std::to_string(p)); }
void VersionCode::ClassicLevelEnd(int p) { logEvent("<color=#00B5FF><b>GameEnd_V", "Count_" + std::to_string(p)); }
void VersionCode::TimeLevelStart(int p) { logEvent("<color=#00B5FF><b>GameStartTime_V", "Count_" + std::to_string(p)); }
void VersionCode::TimeLevelEnd(int p) { logEvent("<color=#00B5FF><b>GameEndTime_V", "Count_" + std::to_string(p)); }
void VersionCode::Endless(int p) { logEvent("<color=#00B5FF><b>Endless_V", "Count_" + std::to_string(p)); }
// From here on there is no parameter, so the line's text ends with the code, as in "Home_V12".
void VersionCode::Home() { logEvent("<color=#00B5FF><b>Home_V"); }
void VersionCode::Restart() { logEvent("<color=#00B5FF><b>Restart_V"); }
void VersionCode::Pause() { logEvent("<color=#00B5FF><b>Pause_V"); }
void VersionCode::Setting() { logEvent("<color=#00B5FF><b>Setting_V"); }
void VersionCode::Store() { logEvent("<color=#00B5FF><b>Store_V"); }
void VersionCode::rateUs() { logEvent("<color=#00B5FF><b>rateUs_V"); }
void VersionCode::Exit() { logEvent("<color=#00B5FF><b>Exit_V"); }

ENG_REGISTER_TYPE(VersionCode);

void VersionCode::reflect(eng::TypeBuilder<VersionCode>& t) {
  t.instance(&instance)
      .field("_CurrentVersionCode", &VersionCode::_CurrentVersionCode)
      .op("Splash", &VersionCode::Splash)
      .op("ModeScreen", &VersionCode::ModeScreen)
      .op("MainMenu", &VersionCode::MainMenu)
      .op("LevelScreen", &VersionCode::LevelScreen)
      .op("Inventory", &VersionCode::Inventory)
      .op("Gameplay", &VersionCode::Gameplay)
      .op("ClassicLevelStart", &VersionCode::ClassicLevelStart)
      .op("ClassicLevelEnd", &VersionCode::ClassicLevelEnd)
      .op("TimeLevelStart", &VersionCode::TimeLevelStart)
      .op("TimeLevelEnd", &VersionCode::TimeLevelEnd)
      .op("Endless", &VersionCode::Endless)
      .op("Home", &VersionCode::Home)
      .op("Restart", &VersionCode::Restart)
      .op("Pause", &VersionCode::Pause)
      .op("Setting", &VersionCode::Setting)
      .op("Store", &VersionCode::Store)
      .op("rateUs", &VersionCode::rateUs)
      .op("Exit", &VersionCode::Exit);
}
