#include "platform/console/ScriptNames.h"

#include <map>

namespace eng {

namespace {
std::map<std::string, ScriptName>& names() {
  static std::map<std::string, ScriptName> n;
  return n;
}

// Names scripts already use whose state lives in layers that are not in every build.
struct PendingName {
  const char* name;
  const char* layer;
};
constexpr PendingName kPending[] = {
    {"Render.width", "the frontend"},
    {"Render.height", "the frontend"},
};
}  // namespace

void registerScriptName(const std::string& name, ScriptName access) { names()[name] = std::move(access); }

const ScriptName* findScriptName(const std::string& name) {
  auto it = names().find(name);
  return it == names().end() ? nullptr : &it->second;
}

const char* pendingScriptNameLayer(const std::string& name) {
  for (const auto& p : kPending)
    if (name == p.name) return p.layer;
  return nullptr;
}

}  // namespace eng
