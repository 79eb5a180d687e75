// Recording from the console: record start FILE, record stop.
#include "platform/console/ScriptCommands.h"
#include "platform/replay/Recorder.h"

namespace eng {

namespace {

// The initializer runs the registration during static initialization, so nothing has to call it;
// the value itself is not read, hence maybe_unused.
[[maybe_unused]] const bool registered = [] {
  registerScriptCommand("record", "record start FILE | record stop", [](ScriptContext& s) {
    Recorder* recorder = Recorder::current();
    // The lines below dereference recorder, so they rely on s.error() leaving the handler.
    if (!recorder) s.error("this run is not recorded (replays and tools record nothing)");
    const std::string& action = s.arg(0);
    std::string why;
    if (action == "start") {
      // The action word counts as an argument: start and FILE make two.
      s.expectArgs(2, 2);
      if (!recorder->start(s.arg(1), &why)) s.error(why);
      s.print("recording to " + s.arg(1) + " (from the start of this run)");
    } else if (action == "stop") {
      s.expectArgs(1, 1);
      const std::string path = recorder->path();
      if (!recorder->stop(&why)) s.error(why);
      s.print("record written to " + path);
    } else {
      s.error("expected start FILE or stop after record, got '" + action + "'");
    }
  });
  return true;
}();

}  // namespace

}  // namespace eng
