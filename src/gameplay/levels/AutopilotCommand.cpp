// The automation language's autopilot: `autopilot OBJ|next|route [SECONDS]` drives the bus to
// an object, to the current stop, or through every remaining stop, and fails (exit 1) with
// where it got stuck when SECONDS of game time (default 300) pass first.
#include <cstdio>
#include <string>

#include "gameplay/levels/Autopilot.h"
#include "platform/console/ScriptCommands.h"
#include "platform/engine/Log.h"

namespace levels {

namespace {

constexpr double kDefaultLimit = 300;
// A whole route takes minutes; more than an hour is a typo, and would take long to fail.
constexpr double kMaxLimit = 3600;

[[maybe_unused]] const bool registered = [] {
  eng::registerScriptCommand("autopilot", "autopilot OBJ|next|route [SECONDS]", [](eng::ScriptContext& s) {
    s.expectArgs(1, 2);
    const std::string what = s.arg(0);
    const double limit = s.argCount() > 1 ? s.number(1) : kDefaultLimit;
    if (!(limit > 0)) s.error("SECONDS must be positive, got " + s.arg(1));
    if (limit > kMaxLimit) s.error("SECONDS must be at most " + std::to_string(static_cast<int>(kMaxLimit)) + ", got " + s.arg(1));
    Autopilot pilot = what == "next"    ? Autopilot(Autopilot::Goal::NextStop)
                      : what == "route" ? Autopilot(Autopilot::Goal::Route)
                                        : Autopilot(Autopilot::Goal::Object, &s.object(0));
    const AutopilotRun run = runAutopilot(pilot, limit, [&] { s.runFrames(1); });
    const std::string goal = what == "next" ? "the current stop" : what == "route" ? "the end of the route" : what;
    char text[160];
    if (!run.reached) {
      std::snprintf(text, sizeof text, "to reach %s within %g s", goal.c_str(), limit);
      s.fail(text, run.why);
    }
    std::snprintf(text, sizeof text, "autopilot reached %s in %.1f s of game time", goal.c_str(), run.seconds);
    eng::Log::print(text);
  });
  return true;
}();

}  // namespace

}  // namespace levels
