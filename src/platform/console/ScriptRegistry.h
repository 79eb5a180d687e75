// Lookup of the commands registered with registerScriptCommand (ScriptCommands.h).
#pragma once

#include <string>
#include <vector>

#include "platform/console/ScriptCommands.h"

namespace eng {

struct RegisteredCommand {
  std::string usage;
  ScriptCommand run;
};

const RegisteredCommand* findScriptCommand(const std::string& name);
// Every registered command's one-line form, sorted by command name.
std::vector<std::string> scriptCommandUsages();
// The layer that will provide a known command nobody has registered yet; nullptr otherwise.
const char* pendingScriptCommandLayer(const std::string& name);

}  // namespace eng
