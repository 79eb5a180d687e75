// The simulated ad networks: how they answer (`ads ...`), what they show (`expect-ad`) and
// how many loads were asked (`expect-ad-loads`).
//
//   ads NETWORK FORMAT fill|nofill|error [KIND] every load fills / finds no ad / fails (KIND network,
//                                              timeout, internal or offline; network by default)
//   ads NETWORK FORMAT rate R                  a load fills with chance R (0 to 1), seeded by `seed`
//   ads NETWORK FORMAT latency|duration S      seconds of real time a load takes / a full-screen ad stays up
//   ads NETWORK FORMAT revenue USD             revenue of one impression
//   ads NETWORK FORMAT reward on|off           whether a rewarded ad watched through pays
//   ads NETWORK init ok|never [SECONDS]        the next initialisations complete (after SECONDS) or never
//   ads close                                  the player closes the full-screen ad (or the debugger page)
//   ads click FORMAT                           the player taps the shown ad of that format
// and, to drive a network without the game's ads manager:
//   ads NETWORK start                          initialise it
//   ads NETWORK FORMAT load|show [UNIT]        load or show an ad (UNIT: the settings' identifier)
//   expect-ad-event NETWORK FORMAT EVENT N     the network fired EVENT that many times for FORMAT
#include <memory>
#include <string>

#include "platform/console/ScriptCommands.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Settings.h"
#include "platform/sdk/SdkServices.h"

namespace eng {

namespace {

sdk::AdNetwork networkArg(ScriptContext& s, size_t i) {
  if (auto n = sdk::parseNetwork(s.arg(i))) return *n;
  s.error("unknown ad network '" + s.arg(i) + "' (mediation, direct)");
}

sdk::AdFormat formatArg(ScriptContext& s, size_t i) {
  if (auto f = sdk::parseFormat(s.arg(i))) return *f;
  s.error("unknown ad format '" + s.arg(i) + "' (banner, mrec, interstitial, appopen, rewarded)");
}

sdk::LoadFailure errorKind(ScriptContext& s, size_t i) {
  const std::string& k = s.arg(i);
  if (k == "network") return sdk::LoadFailure::NetworkError;
  if (k == "timeout") return sdk::LoadFailure::Timeout;
  if (k == "internal") return sdk::LoadFailure::Internal;
  if (k == "offline") return sdk::LoadFailure::NoConnection;
  s.error("unknown error kind '" + k + "' (network, timeout, internal, offline)");
}

double nonNegative(ScriptContext& s, size_t i) {
  const double v = s.number(i);
  if (!(v >= 0)) s.error(s.arg(i) + " must be zero or more");
  return v;
}

// What a script loaded on the direct network, held until it shows it (the networks hand
// such ads to their owner, here the script).
struct ScriptAdHolds : EngineSystem {
  std::shared_ptr<sdk::DirectBannerView> views[sdk::kAdFormatCount];
  std::shared_ptr<sdk::DirectFullScreenAd> ads[sdk::kAdFormatCount];
};

std::string settingsUnit(sdk::AdNetwork n, sdk::AdFormat f) {
  static const char* const keys[sdk::kAdFormatCount] = {"banner", "mrec", "interstitial", "appOpen", "rewarded"};
  return Settings::shared().text(std::string("ads.") + sdk::networkName(n) + "." + keys[sdk::index(f)]);
}

void mediationLoad(sdk::MediationNetwork& m, sdk::AdFormat f, const std::string& unit, bool show) {
  using F = sdk::AdFormat;
  switch (f) {
    case F::Banner: return show ? m.showBanner(unit) : m.createBanner(unit, sdk::AdPosition::TopRight);
    case F::MRec: return show ? m.showMRec(unit) : m.createMRec(unit, sdk::AdPosition::BottomRight);
    case F::Interstitial: return show ? m.showInterstitial(unit) : m.loadInterstitial(unit);
    case F::AppOpen: return show ? m.showAppOpenAd(unit) : m.loadAppOpenAd(unit);
    case F::Rewarded: return show ? m.showRewardedAd(unit) : m.loadRewardedAd(unit);
  }
}

void directLoad(ScriptContext& s, sdk::AdFormat f, const std::string& unit, bool show) {
  sdk::DirectNetwork& d = sdk::direct();
  ScriptAdHolds& holds = s.engine().ownedSystem<ScriptAdHolds>();
  const int i = sdk::index(f);
  if (!sdk::isFullScreen(f)) {
    auto& view = holds.views[i];
    if (show) {
      if (!view) s.error(std::string("no direct ") + sdk::formatName(f) + " view was loaded");
      view->show();
      return;
    }
    if (!view) {
      const bool mrec = f == sdk::AdFormat::MRec;
      view = d.createBannerView(unit, mrec ? sdk::DirectAdSize::mediumRectangle() : sdk::DirectAdSize::anchoredAdaptiveLandscape(468),
                                mrec ? sdk::AdPosition::BottomRight : sdk::AdPosition::TopRight);
    }
    view->loadAd({});
    return;
  }
  if (show) {
    if (!holds.ads[i]) s.error(std::string("no direct ") + sdk::formatName(f) + " ad has loaded");
    holds.ads[i]->show();
    return;
  }
  auto keep = [&holds, i](std::shared_ptr<sdk::DirectFullScreenAd> ad, std::optional<sdk::DirectAdError>) {
    if (ad) holds.ads[i] = std::move(ad);
  };
  if (f == sdk::AdFormat::Interstitial) d.loadInterstitial(unit, {}, keep);
  else if (f == sdk::AdFormat::AppOpen) d.loadAppOpenAd(unit, {}, keep);
  else d.loadRewardedAd(unit, {}, keep);
}

void driveCommand(ScriptContext& s, sdk::AdNetwork n, sdk::AdFormat f, bool show) {
  s.expectArgs(3, 4);
  const std::string unit = s.argCount() == 4 ? s.arg(3) : settingsUnit(n, f);
  if (n == sdk::AdNetwork::Mediation) mediationLoad(sdk::mediation(), f, unit, show);
  else directLoad(s, f, unit, show);
}

void startCommand(ScriptContext& s, sdk::AdNetwork n) {
  s.expectArgs(2, 2);
  if (n == sdk::AdNetwork::Direct) {
    sdk::direct().initialize({});
    return;
  }
  sdk::MediationNetwork& m = sdk::mediation();
  if (m.sdkKey().empty()) m.setSdkKey(Settings::shared().text("ads.mediation.sdkKey"));
  m.initialize();
}

bool onOff(ScriptContext& s, size_t i) {
  if (s.arg(i) == "on") return true;
  if (s.arg(i) == "off") return false;
  s.error("expected on or off, got '" + s.arg(i) + "'");
}

void initCommand(ScriptContext& s, sdk::AdNetwork n) {
  s.expectArgs(3, 4);
  sdk::NetworkBehaviour& b = sdk::services().simulation.network(n);
  if (s.arg(2) == "ok") b.initCompletes = true;
  else if (s.arg(2) == "never") b.initCompletes = false;
  else s.error("expected ok or never, got '" + s.arg(2) + "'");
  if (s.argCount() == 4) b.initSeconds = nonNegative(s, 3);
}

void formatCommand(ScriptContext& s, sdk::AdNetwork n) {
  s.expectArgs(3, 4);
  const sdk::AdFormat f = formatArg(s, 1);
  sdk::AdSimulation& sim = sdk::services().simulation;
  sdk::FormatBehaviour& b = sim.format(n, f);
  const std::string& what = s.arg(2);
  if (what == "load" || what == "show") {
    driveCommand(s, n, f, what == "show");
    return;
  }
  if (what == "fill" || what == "nofill") {
    s.expectArgs(3, 3);
    sim.setFillRate(n, f, what == "nofill" ? 0.0 : 1.0);
    return;
  }
  if (what == "error") {
    s.expectArgs(3, 4);
    sim.setFillRate(n, f, 1.0);
    b.failure = s.argCount() == 4 ? errorKind(s, 3) : sdk::LoadFailure::NetworkError;
    return;
  }
  s.expectArgs(4, 4);
  if (what == "rate") {
    const double rate = s.number(3);
    if (!(rate >= 0 && rate <= 1)) s.error("the fill rate must be from 0 to 1");
    sim.setFillRate(n, f, rate);
  } else if (what == "latency") {
    b.loadSeconds = nonNegative(s, 3);
  } else if (what == "duration") {
    b.showSeconds = nonNegative(s, 3);
  } else if (what == "revenue") {
    b.revenue = nonNegative(s, 3);
  } else if (what == "reward") {
    b.paysReward = onOff(s, 3);
  } else {
    s.error("unknown ad setting '" + what + "' (fill, nofill, error, rate, latency, duration, revenue, reward)");
  }
}

void adsCommand(ScriptContext& s) {
  if (s.argCount() == 1 && s.arg(0) == "close") {
    sdk::SdkServices& sdks = sdk::services();
    if (sdks.screen.closeDebugPage()) return;
    if (!sdks.screen.closeFullScreen(s.engine().time().real, true)) s.error("no full-screen ad is showing");
    return;
  }
  if (s.argCount() == 2 && s.arg(0) == "click") {
    const sdk::AdFormat f = formatArg(s, 1);
    if (!sdk::services().screen.click(f)) s.error(std::string("no ") + sdk::formatName(f) + " ad is showing");
    return;
  }
  s.expectArgs(2, 4);
  const sdk::AdNetwork n = networkArg(s, 0);
  if (s.arg(1) == "start") startCommand(s, n);
  else if (s.arg(1) == "init") initCommand(s, n);
  else formatCommand(s, n);
}

[[maybe_unused]] const bool registered = [] {
  registerScriptCommand("ads", "ads NETWORK FORMAT fill|nofill|error [KIND]|rate R|latency S|duration S|revenue USD|reward on|off|load [UNIT]|show [UNIT] · ads NETWORK init ok|never [SECONDS] · ads NETWORK start · ads close · ads click FORMAT", adsCommand);
  registerScriptCommand("expect-ad", "expect-ad FORMAT showing|hidden", [](ScriptContext& s) {
    s.expectArgs(2, 2);
    const sdk::AdFormat f = formatArg(s, 0);
    if (s.arg(1) != "showing" && s.arg(1) != "hidden") s.error("expected showing or hidden, got '" + s.arg(1) + "'");
    const bool want = s.arg(1) == "showing";
    const bool got = sdk::services().screen.showing(f);
    if (got != want) s.fail(std::string(sdk::formatName(f)) + " " + s.arg(1), got ? "showing" : "hidden");
  });
  // The initialisation is counted without a format: `expect-ad-event NETWORK initialized N`.
  registerScriptCommand("expect-ad-event", "expect-ad-event NETWORK FORMAT EVENT N · expect-ad-event NETWORK initialized N", [](ScriptContext& s) {
    s.expectArgs(3, 4);
    const sdk::AdNetwork n = networkArg(s, 0);
    const bool init = s.argCount() == 3;
    if (init && s.arg(1) != "initialized") s.error("expected NETWORK FORMAT EVENT N or NETWORK initialized N");
    const sdk::AdFormat f = init ? sdk::AdFormat::Banner : formatArg(s, 1);
    const std::string event = init ? "initialized" : s.arg(2);
    const int want = s.integer(init ? 2 : 3);
    if (want < 0) s.error("the count must be zero or more");
    const int got = sdk::services().trail.count(n, f, event);
    const std::string what = init ? "" : std::string(sdk::formatName(f)) + " ";
    if (got != want) s.fail(std::to_string(want) + " " + sdk::networkName(n) + " " + what + event + " event(s)", std::to_string(got));
  });
  registerScriptCommand("expect-ad-loads", "expect-ad-loads NETWORK FORMAT N", [](ScriptContext& s) {
    s.expectArgs(3, 3);
    const sdk::AdNetwork n = networkArg(s, 0);
    const sdk::AdFormat f = formatArg(s, 1);
    const int want = s.integer(2);
    if (want < 0) s.error("the count must be zero or more");
    sdk::SdkServices& sdks = sdk::services();
    const int got = n == sdk::AdNetwork::Mediation ? sdks.mediation.loadsAsked(f) : sdks.direct.loadsAsked(f);
    if (got != want)
      s.fail(std::to_string(want) + " " + sdk::networkName(n) + " " + sdk::formatName(f) + " load(s)", std::to_string(got));
  });
  return true;
}();

}  // namespace

}  // namespace eng
