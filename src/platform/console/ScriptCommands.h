// The command registry of the automation language. Each platform folder adds its commands
// from its own file in this folder, registering them from a static initialiser:
//
//   static const bool registered = (eng::registerScriptCommand("drive", "drive THROTTLE STEER BRAKE",
//                                       [](eng::ScriptContext& s) { ... }), true);
//
// A command reads its tokens through ScriptContext and reports through fail() (exit 1) or
// error() (exit 2); both throw ScriptError, which the runner turns into the exit code.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/console/ScriptToken.h"
#include "platform/engine/Value.h"

namespace eng {

class Engine;
class Object;
class ScriptSession;

// Thrown by commands: exitCode 1 for a failed expectation, 2 for a script error. The message
// starts with "FILE:LINE: ".
struct ScriptError {
  int exitCode;
  std::string message;
};

// What a command sees: its own tokens (after the command name) and the runner's services.
class ScriptContext {
 public:
  ScriptContext(ScriptSession& session, std::string where, std::string usage, const std::vector<ScriptToken>& args);

  size_t argCount() const;
  const std::string& arg(size_t i) const;  // quotes removed, escapes resolved; exit 2 when missing
  bool quoted(size_t i) const;             // written in double quotes
  std::vector<std::string> argsFrom(size_t first) const;
  float number(size_t i) const;                   // exit 2 when not a number
  int integer(size_t i) const;                    // exit 2 when not a whole number
  void expectArgs(size_t min, size_t max) const;  // exit 2 with the usage otherwise

  // An address naming a scene object: a path or a reference field. Exit 2 if unknown.
  Object& object(size_t i) const;
  // Any readable address; exit 2 if unknown.
  Value read(const std::string& address) const;
  // Parses the tokens according to the target's declared type and stores the value.
  void write(const std::string& address, const std::vector<std::string>& valueTokens) const;

  // Exit 1 with "FILE:LINE: expected EXPECTED got GOT".
  [[noreturn]] void fail(const std::string& expected, const std::string& got) const;
  [[noreturn]] void error(const std::string& why) const;  // exit 2 with "FILE:LINE: WHY"

  void runFrames(int n) const;  // frames of the session's frame length (see `fps`)
  void print(const std::string& text) const;
  Engine& engine() const;
  ScriptSession& session() const { return session_; }

 private:
  ScriptSession& session_;
  std::string where_;
  std::string usage_;
  const std::vector<ScriptToken>& args_;
};

using ScriptCommand = std::function<void(ScriptContext&)>;

// Registered from static initialisers in each command file (every library is linked whole).
// A registration replaces any earlier one of the same name.
void registerScriptCommand(const std::string& name, const std::string& usage, ScriptCommand fn);

// An engine-wide name such as "Render.width" that every script may read (and write, when
// `set` is given). `set` returns an empty string on success, else why the value does not fit.
struct ScriptName {
  ValueType type = ValueType::None;
  std::function<Value()> get;
  std::function<std::string(const Value&)> set;
};
void registerScriptName(const std::string& name, ScriptName access);

}  // namespace eng
