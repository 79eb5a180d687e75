/*
 * Keeps the commands by name in one map that registrations fill and ScriptSession::run searches
 * for each line. A second, fixed table names commands that may have no registration, so that the
 * runner can say which layer brings them instead of calling them unknown.
 */
#include "platform/console/ScriptRegistry.h"

#include <map>

namespace eng {

namespace {
// Built on first use, because registrations come from static initialisers in other files, whose
// order is not fixed.
std::map<std::string, RegisteredCommand>& commands() {
  static std::map<std::string, RegisteredCommand> c;
  return c;
}

// Commands scripts already use whose layers are not in every build; a registration of the
// same name takes over.
struct PendingCommand {
  const char* name;
  const char* layer;
};
// The runner looks here only after findScriptCommand finds nothing, so an entry may stay once its
// command is registered.
constexpr PendingCommand kPending[] = {
    {"tap", "the interface layer"},
    {"touch-begin", "the input layer"},
    {"touch-move", "the input layer"},
    {"touch-end", "the input layer"},
    {"touch-count", "the input layer"},
    {"key", "the input layer"},
    {"expect-text", "the interface layer"},
    {"expect-fill", "the interface layer"},
    {"drive", "the physics and driving layer"},
    {"drive-release", "the physics and driving layer"},
    {"autopilot", "the autopilot"},
    {"remote", "the simulated remote settings"},
    {"remote-clear", "the simulated remote settings"},
    {"remote-fail", "the simulated remote settings"},
    {"ads", "the simulated ad SDKs"},
    {"expect-ad", "the simulated ad SDKs"},
    {"screenshot", "the frontend's screenshots"},
};
}  // namespace

void registerScriptCommand(const std::string& name, const std::string& usage, ScriptCommand fn) {
  commands()[name] = RegisteredCommand{usage, std::move(fn)};
}

const RegisteredCommand* findScriptCommand(const std::string& name) {
  auto it = commands().find(name);
  // Map elements do not move when others are added, so the pointer outlasts later registrations.
  return it == commands().end() ? nullptr : &it->second;
}

std::vector<std::string> scriptCommandUsages() {
  std::vector<std::string> usages;
  for (const auto& [name, command] : commands()) usages.push_back(command.usage);  // the map keeps names sorted
  return usages;
}

const char* pendingScriptCommandLayer(const std::string& name) {
  for (const auto& p : kPending)
    if (name == p.name) return p.layer;
  return nullptr;
}

}  // namespace eng
