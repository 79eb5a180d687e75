// `help` lists every command with its one-line form; `dev on|off` switches the developer keys
// (F fails a running level, F3 the debug overlay).
#include "platform/console/ScriptCommands.h"
#include "platform/console/ScriptRegistry.h"
#include "platform/engine/Engine.h"

namespace eng {

namespace {

void help(ScriptContext& s) {
  s.expectArgs(0, 0);
  std::string text;
  for (const std::string& usage : scriptCommandUsages()) text += (text.empty() ? "" : "\n") + usage;
  s.print(text);
}

void dev(ScriptContext& s) {
  s.expectArgs(1, 1);
  const std::string& v = s.arg(0);
  if (v != "on" && v != "off") s.error("expected on or off after dev, got '" + v + "'");
  s.engine().app.developerKeys = v == "on";
}

[[maybe_unused]] const bool registered = [] {
  registerScriptCommand("help", "help", help);
  registerScriptCommand("dev", "dev on|off", dev);
  return true;
}();

}  // namespace

}  // namespace eng
