// Running the automation language: a session executes lines one at a time against the
// current engine (it never owns one), keeping what lines share: the frame length set by
// `fps`, the captured log, the line count for messages.
//
// Exit codes: 0 every expectation held, 1 the first failed expectation, 2 a script error.
// Lines must run between frames: `scene` applies its load at once and `frames` runs the loop.
#pragma once

#include <iosfwd>
#include <memory>
#include <string>

namespace eng {

class CaptureSink;

struct ScriptResult {
  int exitCode = 0;
  std::string message;  // "FILE:LINE: ..." unless exitCode is 0
};

class ScriptSession {
 public:
  // `name` is the FILE of messages; print and echo write to `out`.
  ScriptSession(std::string name, std::ostream& out);
  ~ScriptSession();
  ScriptSession(const ScriptSession&) = delete;
  ScriptSession& operator=(const ScriptSession&) = delete;

  // Runs the next line; lines are numbered from 1 in the order they arrive.
  ScriptResult run(const std::string& line);

  double frameLength() const { return 1.0 / fps_; }
  void setFps(double fps) { fps_ = fps; }
  CaptureSink& log() { return *log_; }  // lines since the session began or the last log-clear
  std::ostream& out() { return out_; }

  // A replay runs recorded lines with the frames they asked for left out: the record's own
  // frame stream runs them.
  void leaveOutFrames() { framesLeftOut_ = true; }
  bool framesLeftOut() const { return framesLeftOut_; }
  // Counts a frame left out; false once a line has asked for so many that it must be waiting
  // on something only frames bring (such a command is not recordable).
  bool leaveOutFrame() { return ++leftOutThisLine_ <= kMostFramesLeftOut; }
  // True for commands whose line a record keeps: those that change the game and run no frame
  // loop of their own. Input, focus, seeds and scripted driving reach the record through their
  // own seams; expectations and output change nothing.
  static bool recordable(const std::string& command);

 private:
  std::string name_;
  std::ostream& out_;
  int line_ = 0;
  double fps_ = 60;
  bool framesLeftOut_ = false;
  static constexpr int kMostFramesLeftOut = 1'000'000;
  int leftOutThisLine_ = 0;
  std::shared_ptr<CaptureSink> log_;
};

// Runs the lines of `text` in a new session, stopping at the first failure.
ScriptResult runScriptText(const std::string& text, const std::string& name, std::ostream& out);
// Runs a script file; output goes to stdout, the failure message to stderr. Returns the exit code
// (2 when the file cannot be read).
int runScriptFile(const std::string& path);

}  // namespace eng
