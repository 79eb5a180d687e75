// The world outside the game: device, net, focus, clock, seed.
#include <chrono>
#include <cmath>

#include "platform/console/ScriptCommands.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/WallClock.h"

namespace eng {

namespace {

// Far enough for any date-based feature, near enough for the clock's 64-bit nanoseconds.
constexpr double kMaxClockOffsetSeconds = 100.0 * 365 * 24 * 3600;

// Checks the argument count too, so net and focus need no check of their own. s.error does not
// return, which is why no value follows it.
bool onOff(ScriptContext& s) {
  s.expectArgs(1, 1);
  if (s.arg(0) == "on") return true;
  if (s.arg(0) == "off") return false;
  s.error("expected on or off, got '" + s.arg(0) + "'");
}

// Needs i of at least 1: the message takes the setting's name from the argument before the value,
// so "width 0" reports that width must be above 0.
int positive(ScriptContext& s, size_t i) {
  const int v = s.integer(i);
  if (v <= 0) s.error(s.arg(i - 1) + " must be above 0");
  return v;
}

// Settings that are not named keep their current values, and one given twice takes the last.
void device(ScriptContext& s) {
  if (s.argCount() == 0 || s.argCount() % 2 != 0)
    s.error("expected pairs of setting and value; usage: device width W height H dpi D memory MB version V");
  // Checked as a whole before anything changes, so a bad line leaves the device as it was.
  DeviceState d = s.engine().device;
  std::string version = s.engine().app.version;
  for (size_t i = 0; i < s.argCount(); i += 2) {
    const std::string& key = s.arg(i);
    if (key == "width")
      d.screenWidth = positive(s, i + 1);
    else if (key == "height")
      d.screenHeight = positive(s, i + 1);
    else if (key == "dpi") {
      // Read as a number instead of through positive(), which takes integers, so a fraction such
      // as 160.5 is accepted.
      d.dpi = s.number(i + 1);
      if (d.dpi <= 0) s.error("dpi must be above 0");
    } else if (key == "memory")
      d.systemMemoryMB = positive(s, i + 1);
    else if (key == "version")
      version = s.arg(i + 1);
    else
      s.error("unknown device setting '" + key + "' (width, height, dpi, memory, version)");
  }
  s.engine().device = d;
  s.engine().app.version = version;
}

void clock(ScriptContext& s) {
  s.expectArgs(1, 1);
  const double seconds = s.number(0);
  // The limit applies to the accumulated offset, not to this step: 99 years ahead, a further 2
  // years is refused. The absolute value below limits moves into the past in the same way.
  const double total = std::chrono::duration<double>(WallClock::offset()).count() + seconds;
  if (std::fabs(total) > kMaxClockOffsetSeconds) s.error("the clock may move at most 100 years from the real date");
  // Has to follow the check, because converting a double too large for the clock's integer ticks
  // is undefined. With the old and new offsets both within 100 years, the step is at most 200, and
  // 64-bit nanoseconds hold about 292.
  WallClock::advance(
      std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(seconds)));
}

[[maybe_unused]] const bool registered = [] {
  registerScriptCommand("device", "device width W height H dpi D memory MB version V", device);
  registerScriptCommand("net", "net on|off", [](ScriptContext& s) {
    s.engine().device.reachability = onOff(s) ? Reachability::ViaLocalArea : Reachability::NotReachable;
  });
  registerScriptCommand("focus", "focus on|off", [](ScriptContext& s) { s.engine().sendAppFocus(onOff(s)); });
  registerScriptCommand("clock", "clock +SECONDS", clock);
  registerScriptCommand("seed", "seed N", [](ScriptContext& s) {
    s.expectArgs(1, 1);
    const int seed = s.integer(0);
    // Checked before the cast, which would wrap a negative seed: -1 would become 4294967295.
    if (seed < 0) s.error("the seed must be zero or more");
    Random::seedAll(static_cast<uint32_t>(seed));
  });
  return true;
}();

}  // namespace

}  // namespace eng
