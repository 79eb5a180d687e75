// Lookup of the engine-wide names registered with registerScriptName (ScriptCommands.h).
#pragma once

#include <string>

#include "platform/console/ScriptCommands.h"

namespace eng {

const ScriptName* findScriptName(const std::string& name);
// The layer that will provide a known name nobody has registered yet; nullptr otherwise.
const char* pendingScriptNameLayer(const std::string& name);

}  // namespace eng
