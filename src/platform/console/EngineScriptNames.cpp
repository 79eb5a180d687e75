// The engine names every script may use: time, app settings and the screen.
#include <cmath>

#include "platform/console/ScriptCommands.h"
#include "platform/engine/Engine.h"

namespace eng {

namespace {

// Looked up on every call and not stored, because the names are registered during static
// initialisation, when no engine need exist yet.
Engine& engine() { return Engine::current(); }

// Every write is refused with why as the message. The lambda keeps its own copy of the text, since
// the caller's string is gone by the time a script tries to write.
ScriptName readOnly(ValueType type, std::function<Value()> get, const std::string& why) {
  return {type, std::move(get), [why](const Value&) { return why; }};
}

// Captures a pointer to member, not an address, so reads and writes reach whichever engine is
// current. The declared type comes from a default T, which keeps it in step with the field, and
// the setter adds no range check.
template <typename T>
ScriptName appSetting(T AppState::*member) {
  return {Value(T{}).type(), [member] { return Value(engine().app.*member); },
          [member](const Value& v) {
            engine().app.*member = *v.as<T>();
            return std::string();
          }};
}

// NaN fails s >= 0 and is refused with the negatives; infinity passes that test and needs
// isfinite. Zero is accepted.
std::string setTimeScale(const Value& v) {
  const float s = *v.as<float>();
  if (!(s >= 0) || !std::isfinite(s)) return "the time scale must be zero or positive";
  engine().setTimeScale(s);
  return {};
}

Value timeScale() { return engine().time().scale; }
// A float has 24 significant bits, so from 65536 s on the reported times are 1/128 s apart;
// compare long runs with a tolerance.
Value gameTime() { return static_cast<float>(engine().time().game); }
Value realTime() { return static_cast<float>(engine().time().real); }
Value screenWidth() { return engine().device.screenWidth; }
Value screenHeight() { return engine().device.screenHeight; }
Value screenDpi() { return engine().device.dpi; }

[[maybe_unused]] const bool registered = [] {
  registerScriptName("Time.scale", {ValueType::Float, timeScale, setTimeScale});
  registerScriptName("Time.game", readOnly(ValueType::Float, gameTime, "game time only moves with frames"));
  registerScriptName("Time.real", readOnly(ValueType::Float, realTime, "real time only moves with frames"));
  registerScriptName("App.targetFrameRate", appSetting(&AppState::targetFrameRate));
  registerScriptName("App.vsync", appSetting(&AppState::vsync));
  registerScriptName("App.neverSleep", appSetting(&AppState::neverSleep));
  registerScriptName("App.runInBackground", appSetting(&AppState::runInBackground));
  registerScriptName("App.developerKeys", appSetting(&AppState::developerKeys));
  registerScriptName("App.consoleOpen", appSetting(&AppState::consoleOpen));  // what the window's console sets
  registerScriptName("App.quitRequested", readOnly(ValueType::Bool, [] { return Value(engine().app.quitRequested); },
                                                   "the game asks to quit by its own controls"));
  // Refusing writes here means a script cannot use these names to skip the device command's check
  // that each value is above 0.
  const std::string useDevice = "the screen is the device's: change it with the device command";
  registerScriptName("Screen.width", readOnly(ValueType::Int, screenWidth, useDevice));
  registerScriptName("Screen.height", readOnly(ValueType::Int, screenHeight, useDevice));
  registerScriptName("Screen.dpi", readOnly(ValueType::Float, screenDpi, useDevice));
  return true;
}();

}  // namespace

}  // namespace eng
