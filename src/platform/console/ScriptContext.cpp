/*
 * Gives a running command its view of the line: checked arguments, address reads and writes,
 * output and frames. number(), integer() and object() fetch their token through arg(), and a token
 * that is missing or does not convert ends the command by exception, so command bodies need no
 * checks after them. fail() and error() put the place in the message themselves, while complaints
 * from the address functions travel up as ScriptInputError and get it in ScriptSession::run.
 */
#include <ostream>

#include "platform/console/ScriptAddress.h"
#include "platform/console/ScriptCommands.h"
#include "platform/console/ScriptNumbers.h"
#include "platform/console/ScriptRunner.h"
#include "platform/engine/Engine.h"

namespace eng {

// args_ stays a reference, so the token vector must outlive the context; ScriptSession::run keeps
// both as locals, tokens first.
ScriptContext::ScriptContext(ScriptSession& session, std::string where, std::string usage,
                             const std::vector<ScriptToken>& args)
    : session_(session), where_(std::move(where)), usage_(std::move(usage)), args_(args) {}

size_t ScriptContext::argCount() const { return args_.size(); }

const std::string& ScriptContext::arg(size_t i) const {
  // Messages count arguments from 1: arg(0) with no tokens reports "missing argument 1".
  if (i >= args_.size()) error("missing argument " + std::to_string(i + 1) + " (usage: " + usage_ + ")");
  return args_[i].text;
}

// An index past the end gives false instead of an error, so optional arguments can be probed.
bool ScriptContext::quoted(size_t i) const { return i < args_.size() && args_[i].quoted; }

std::vector<std::string> ScriptContext::argsFrom(size_t first) const {
  std::vector<std::string> out;
  for (size_t i = first; i < args_.size(); ++i) out.push_back(args_[i].text);
  return out;
}

float ScriptContext::number(size_t i) const {
  if (auto v = parseScriptNumber(arg(i))) return *v;
  error("argument " + std::to_string(i + 1) + " must be a number, got '" + arg(i) + "' (usage: " + usage_ + ")");
}

int ScriptContext::integer(size_t i) const {
  if (auto v = parseScriptInteger(arg(i))) return *v;
  error("argument " + std::to_string(i + 1) + " must be a whole number, got '" + arg(i) + "' (usage: " + usage_ + ")");
}

void ScriptContext::expectArgs(size_t min, size_t max) const {
  if (args_.size() >= min && args_.size() <= max) return;
  error("wrong number of arguments (" + std::to_string(args_.size()) + "); usage: " + usage_);
}

Object& ScriptContext::object(size_t i) const { return scriptAddressObject(resolveScriptAddress(arg(i))); }

Value ScriptContext::read(const std::string& address) const { return readScriptAddress(resolveScriptAddress(address)); }

void ScriptContext::write(const std::string& address, const std::vector<std::string>& valueTokens) const {
  ScriptAddress a = resolveScriptAddress(address);
  requireWritable(a);
  writeScriptAddress(a, parseScriptValueFor(a, valueTokens));
}

void ScriptContext::fail(const std::string& expected, const std::string& got) const {
  throw ScriptError{1, where_ + ": expected " + expected + " got " + got};
}

void ScriptContext::error(const std::string& why) const { throw ScriptError{2, where_ + ": " + why}; }

void ScriptContext::runFrames(int n) const {
  // During a replay no frame runs here and n is ignored: each call counts as one left-out request.
  // A line may make 1,000,000 of them; the next raises the error, which ends a command that loops
  // until frames change something.
  if (session_.framesLeftOut()) {
    if (!session_.leaveOutFrame()) error("this command waits on frames, which a replay takes from the record");
    return;
  }
  Engine::current().runFrames(n, session_.frameLength());
}

void ScriptContext::print(const std::string& text) const { session_.out() << text << '\n'; }

Engine& ScriptContext::engine() const { return Engine::current(); }

}  // namespace eng
