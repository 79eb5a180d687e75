// The simulated remote settings: what the next fetch returns, where it fetches from, and a
// wait for fetches on their way.
//
//   remote KEY "VALUE"     the served document holds KEY = VALUE (fetches stop reading the address)
//   remote-clear           the served document is empty
//   remote-fail on|off     fetches fail
//   remote-address "ADDR"  fetch from ADDR (file:, http:, https:) again, instead of a served document
//   remote-timeout S       the fetch timeout in seconds
//   remote-wait [SECONDS]  run frames until no fetch is on its way (exit 1 after SECONDS of wall time, default 15)
#include <chrono>
#include <string>
#include <thread>

#include "platform/console/ScriptCommands.h"
#include "platform/engine/Engine.h"
#include "platform/sdk/SdkServices.h"

namespace eng {

namespace {

void remoteWait(ScriptContext& s) {
  s.expectArgs(0, 1);
  const double limit = s.argCount() == 1 ? s.number(0) : 15.0;
  if (!(limit > 0)) s.error("the wait must be above 0 seconds");
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(limit);
  sdk::RemoteConfigService& remote = sdk::remoteConfig();
  while (remote.fetchInFlight()) {
    if (std::chrono::steady_clock::now() > deadline)
      s.fail("no remote-config fetch on its way within " + std::to_string(limit) + " s", "a fetch still on its way");
    s.runFrames(1);
    if (remote.fetchInFlight()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

[[maybe_unused]] const bool registered = [] {
  registerScriptCommand("remote", "remote KEY \"VALUE\"", [](ScriptContext& s) {
    s.expectArgs(2, 2);
    sdk::remoteConfig().setServedValue(s.arg(0), s.arg(1));
  });
  registerScriptCommand("remote-clear", "remote-clear", [](ScriptContext& s) {
    s.expectArgs(0, 0);
    sdk::remoteConfig().clearServedValues();
  });
  registerScriptCommand("remote-fail", "remote-fail on|off", [](ScriptContext& s) {
    s.expectArgs(1, 1);
    if (s.arg(0) != "on" && s.arg(0) != "off") s.error("expected on or off, got '" + s.arg(0) + "'");
    sdk::remoteConfig().setForcedFailure(s.arg(0) == "on");
  });
  registerScriptCommand("remote-address", "remote-address \"ADDRESS\"", [](ScriptContext& s) {
    s.expectArgs(1, 1);
    sdk::remoteConfig().setAddress(s.arg(0));
    sdk::remoteConfig().stopServing();
  });
  registerScriptCommand("remote-timeout", "remote-timeout SECONDS", [](ScriptContext& s) {
    s.expectArgs(1, 1);
    const double t = s.number(0);
    if (!(t > 0)) s.error("the timeout must be above 0 seconds");
    sdk::remoteConfig().setTimeoutSeconds(t);
  });
  registerScriptCommand("remote-wait", "remote-wait [SECONDS]", remoteWait);
  return true;
}();

}  // namespace

}  // namespace eng
