/*
 * Runs script text line by line and turns whatever goes wrong into an exit code and a message.
 * runScriptFile loads the text, runScriptText splits it and stops at the first non-zero result,
 * and ScriptSession::run tokenizes a line, finds its command and calls it with a ScriptContext.
 * The session carries the line count, frame length and captured log from one line to the next.
 */
#include "platform/console/ScriptRunner.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string_view>

#include "platform/console/ScriptRegistry.h"
#include "platform/console/ScriptTokenizer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/RecordTap.h"

namespace eng {

ScriptSession::ScriptSession(std::string name, std::ostream& out)
    : name_(std::move(name)), out_(out), log_(std::make_shared<CaptureSink>()) {
  // The sink is shared with Log, so the destructor has to remove it or it would go on capturing
  // after the session.
  Log::addSink(log_);
}

ScriptSession::~ScriptSession() { Log::removeSink(log_); }

ScriptResult ScriptSession::run(const std::string& line) {
  // Counted before anything can return, so blank and comment lines keep the numbers in step with
  // the file.
  const std::string where = name_ + ":" + std::to_string(++line_);
  std::string command;
  try {
    std::vector<ScriptToken> tokens = tokenizeScriptLine(line);
    // Tested before the engine, so blank and comment lines succeed even when none is running.
    if (tokens.empty()) return {};
    command = tokens.front().text;
    if (!Engine::exists()) return {2, where + ": no engine is running"};
    const RegisteredCommand* found = findScriptCommand(command);
    if (!found) {
      if (const char* layer = pendingScriptCommandLayer(command))
        return {2, where + ": '" + command + "' is not available in this build yet (it arrives with " + layer + ")"};
      return {2, where + ": unknown command '" + command + "'"};
    }
    // Recorded as written and before it runs, so a line whose command then fails is in the record
    // too; unknown commands never get this far.
    if (RecordTap* tap = recordingTap(); tap && recordable(command)) tap->line(line);
    // With the name gone, arg(0) is the first argument.
    tokens.erase(tokens.begin());
    leftOutThisLine_ = 0;
    ScriptContext context(*this, where, found->usage, tokens);
    found->run(context);
    return {};
  } catch (const ScriptError& e) {
    // This message already starts with the place; ScriptInputError carries only the reason.
    return {e.exitCode, e.message};
  } catch (const ScriptInputError& e) {
    return {2, where + ": " + e.why};
  } catch (const std::exception& e) {
    // A fault in the code a command drove: stop the script rather than the process.
    return {2, where + ": '" + command + "' stopped: " + e.what()};
  }
}

bool ScriptSession::recordable(const std::string& command) {
  static const std::set<std::string> notRecorded = {
      "frames", "wait", "fps", "autopilot", "key", "touch-begin", "touch-move", "touch-end", "touch-count",
      "tap", "drive", "drive-release", "focus", "seed", "gamepad", "remote-wait", "crash", "echo", "print",
      "screenshot", "help", "record"};
  // rfind with position 0 is a prefix test, so "expect-text" and the like are left out without
  // being listed. Commands not named here are recorded by default: a new one that runs frames must
  // be added to the set.
  return command.rfind("expect", 0) != 0 && !notRecorded.count(command);
}

ScriptResult runScriptText(const std::string& text, const std::string& name, std::ostream& out) {
  ScriptSession session(name, out);
  // Editors may start a UTF-8 file with a byte-order mark: it is no part of the first command.
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  std::istringstream lines(text.starts_with(kByteOrderMark) ? text.substr(kByteOrderMark.size()) : text);
  std::string line;
  while (std::getline(lines, line)) {
    ScriptResult r = session.run(line);
    if (r.exitCode != 0) return r;
  }
  return {};
}

int runScriptFile(const std::string& path) {
  // Line 0: the trouble is the file as a whole.
  auto unreadable = [&](const std::string& why) {
    std::cerr << path << ":0: cannot read the script: " << why << "\n";
    return 2;
  };
  std::error_code ec;
  // With an error code the test does not throw: a missing path gives false and is reported by the
  // failed open below.
  if (std::filesystem::is_directory(path, ec)) return unreadable("it is a directory");
  std::ifstream file(path, std::ios::binary);
  if (!file) return unreadable(std::strerror(errno));
  std::stringstream text;
  text << file.rdbuf();
  if (file.bad()) return unreadable(std::strerror(errno));
  // Scripts test what developers test: their keys are on until a script says `dev off`.
  if (Engine::exists()) Engine::current().app.developerKeys = true;
  ScriptResult r = runScriptText(text.str(), path, std::cout);
  // Flushed first so that the script's output comes before the failure message when both streams
  // share a terminal.
  std::cout.flush();
  if (r.exitCode != 0) std::cerr << r.message << "\n";
  return r.exitCode;
}

}  // namespace eng
