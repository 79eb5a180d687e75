/*
 * Runs a simulated ad network around one slot per format and ad unit, kept in slots_. A load asks
 * the simulation for an answer, marks the slot as loading and queues the answer; loadAnswered then
 * updates the slot, fires the event and puts a waiting view on screen. Full-screen ads are
 * consumed by show, and their closing comes back through closed. Events are noted in the trail and
 * then fired from queue entries, so a caller's handlers do not run inside its own call. Those
 * entries capture this, so the network has to outlive them.
 */
#include "platform/sdk/MediationNetwork.h"

#include "platform/engine/Log.h"
#include "platform/sdk/AdScreen.h"
#include "platform/sdk/SdkQueue.h"
#include "platform/sdk/SdkTrail.h"

namespace sdk {

namespace {

// Indexed by the numeric value of MediationErrorCode, so the order here must match the enum:
// NoFill is 1 and AdAlreadyShowing is 8. A new code needs its name at the same place in both
// lists.
constexpr const char* kErrorNames[] = {"Unspecified", "NoFill",         "AdLoadFailed", "NetworkError",    "NetworkTimeout",
                                       "NoNetwork",   "NotInitialized", "AdNotReady",   "AdAlreadyShowing"};
// The demand source the simulated mediation reports for every impression.
constexpr const char* kSourceName = "House Ads";

// None is not a failure and falls through to Unspecified. With no default label, a compiler can
// warn when a new LoadFailure is left without a case.
MediationErrorCode codeOf(LoadFailure f) {
  switch (f) {
    case LoadFailure::NoFill: return MediationErrorCode::NoFill;
    case LoadFailure::NetworkError: return MediationErrorCode::NetworkError;
    case LoadFailure::Timeout: return MediationErrorCode::NetworkTimeout;
    case LoadFailure::NoConnection: return MediationErrorCode::NoNetwork;
    case LoadFailure::Internal: return MediationErrorCode::AdLoadFailed;
    case LoadFailure::None: break;
  }
  return MediationErrorCode::Unspecified;
}

MediationError error(MediationErrorCode code, std::string message) { return {code, std::move(message)}; }

}  // namespace

const char* mediationErrorCodeName(MediationErrorCode c) { return kErrorNames[static_cast<int>(c)]; }

MediationNetwork::MediationNetwork(AdSimulation& sim, SdkQueue& queue, AdScreen& screen, SdkTrail& trail)
    : sim_(sim), queue_(queue), screen_(screen), trail_(trail) {}

void MediationNetwork::note(AdFormat f, const char* event, const std::string& adUnitId) {
  trail_.note(AdNetwork::Mediation, f, event, adUnitId);
}

// --- start-up -----------------------------------------------------------------------------------

void MediationNetwork::initialize() {
  if (sdkKey_.empty()) {
    eng::Log::error("Mediation SDK: no SDK key set, initialisation refused");
    return;
  }
  const SdkAnswer answer = sim_.decideInit(AdNetwork::Mediation);
  if (!answer.ok) return;  // this attempt never completes
  // Completion waits for the simulated delay; until then load answers with NotInitialized.
  queue_.post(
      [this] {
        // Set before the event fires, so a handler that starts loading from inside it gets past
        // the check in load.
        initialized_ = true;
        // Initialisation belongs to no format; Banner only fills the parameter.
        note(AdFormat::Banner, "initialized", {});
        // Consent is read when initialisation completes, so a change made after initialize was
        // called still counts.
        initialized.fire(MediationConfiguration{consent_});
      },
      answer.seconds);
}

// --- slots ----------------------------------------------------------------------------------------

MediationNetwork::Slot& MediationNetwork::slot(AdFormat f, const std::string& adUnitId) {
  // Creates the slot with its defaults on first use, then stamps its identity on it. References
  // stay valid while other slots are added, because std::map does not move its elements.
  Slot& s = slots_[{index(f), adUnitId}];
  s.format = f;
  s.adUnitId = adUnitId;
  return s;
}

// Looks up without creating, so asking whether an unknown ad unit is ready leaves no entry behind.
const MediationNetwork::Slot* MediationNetwork::findSlot(AdFormat f, const std::string& adUnitId) const {
  auto it = slots_.find({index(f), adUnitId});
  return it == slots_.end() ? nullptr : &it->second;
}

MediationAdInfo MediationNetwork::info(const Slot& s, double revenue) const {
  return {s.adUnitId, mediationFormatLabel(s.format), kSourceName, revenue};
}

// --- loads ----------------------------------------------------------------------------------------

void MediationNetwork::load(AdFormat f, const std::string& adUnitId) {
  // Counts asks, not loads started: two calls in a row for one idle ad unit add 2 here but start a
  // single load.
  ++loadsAsked_[index(f)];
  Slot& s = slot(f, adUnitId);
  if (s.loading) return;  // one load at a time per ad unit; its answer serves both asks
  // The slot is not marked as loading on this path, so a later ask after initialisation is not
  // swallowed by the check above.
  if (!initialized_) {
    queue_.post([this, f, adUnitId] {
      note(f, "loadFailed", adUnitId);
      events(f).loadFailed.fire(adUnitId, error(MediationErrorCode::NotInitialized, "The SDK has not finished initialising."));
    });
    return;
  }
  s.loading = true;
  const SdkAnswer answer = sim_.decideLoad(AdNetwork::Mediation, f, adUnitId);
  // The queue entry carries the key and finds the slot again when it runs.
  const SlotKey key{index(f), adUnitId};
  queue_.post([this, key, answer] { loadAnswered(key, answer); }, answer.seconds);
}

void MediationNetwork::loadAnswered(SlotKey key, const SdkAnswer& answer) {
  Slot& s = slots_[key];
  // Cleared before any handler fires, so a handler can ask for the next load at once.
  s.loading = false;
  MediationFormatEvents& ev = events(s.format);
  if (answer.ok) {
    s.loaded = true;
    note(s.format, "loaded", s.adUnitId);
    ev.loaded.fire(s.adUnitId, info(s));
    // A view asked to show before its ad arrived comes on screen here; full-screen formats wait
    // for show.
    if (!isFullScreen(s.format) && s.visible) putOnScreen(s);
    return;
  }
  // For a failed load, the answer's code holds a LoadFailure as a number. The slot's loaded flag
  // is left alone.
  const auto failure = static_cast<LoadFailure>(answer.code);
  note(s.format, "loadFailed", s.adUnitId);
  ev.loadFailed.fire(s.adUnitId, error(codeOf(failure), std::string("Load failed: ") + loadFailureName(failure)));
  // A view keeps trying on its own, as real banners refresh.
  if (!isFullScreen(s.format)) {
    const AdFormat f = s.format;
    const std::string id = s.adUnitId;
    // The retry goes through load, so it adds to loadsAsked_ and gives way to a load already
    // running. Each further failure queues another retry.
    queue_.post([this, f, id] { load(f, id); }, sim_.network(AdNetwork::Mediation).bannerRetrySeconds);
  }
}

// --- banners and MRecs ----------------------------------------------------------------------------

void MediationNetwork::setBannerWidth(const std::string& adUnitId, float width) {
  // May come before createBanner: the slot made here keeps the size, because createView sets a
  // size only for MRecs.
  Slot& s = slot(AdFormat::Banner, adUnitId);
  s.width = static_cast<int>(width);
  // The width is cut to a whole number but the height is chosen from the uncut value: 467.9 gives
  // 467 x 50, and 468 gives 468 x 60.
  s.height = width >= 468 ? 60 : 50;  // the full banner is 468 x 60, the phone banner 320 x 50
  if (s.screenId && s.visible && s.loaded) putOnScreen(s);
}

void MediationNetwork::createBanner(const std::string& adUnitId, AdPosition position) {
  createView(AdFormat::Banner, adUnitId, position);
}

void MediationNetwork::setBannerBackgroundColor(const std::string& adUnitId, AdColor colour) {
  // Only stored here; putOnScreen hands it to the screen when the banner is next placed.
  slot(AdFormat::Banner, adUnitId).background = colour;
}

void MediationNetwork::createMRec(const std::string& adUnitId, AdPosition position) {
  createView(AdFormat::MRec, adUnitId, position);
}

void MediationNetwork::createView(AdFormat f, const std::string& adUnitId, AdPosition position) {
  Slot& s = slot(f, adUnitId);
  // Stored even when the view already exists, so a repeated create changes the position for the
  // next placement without a new screen id or another load.
  s.position = position;
  if (f == AdFormat::MRec) s.width = 300, s.height = 250;
  if (s.created) return;
  s.created = true;
  s.screenId = screen_.newBannerId();
  s.houseAd = screen_.nextHouseAd();
  load(f, adUnitId);
}

void MediationNetwork::showBanner(const std::string& adUnitId) { setViewVisible(AdFormat::Banner, adUnitId, true); }
void MediationNetwork::hideBanner(const std::string& adUnitId) { setViewVisible(AdFormat::Banner, adUnitId, false); }
void MediationNetwork::showMRec(const std::string& adUnitId) { setViewVisible(AdFormat::MRec, adUnitId, true); }
void MediationNetwork::hideMRec(const std::string& adUnitId) { setViewVisible(AdFormat::MRec, adUnitId, false); }

// A view that was never created shows nothing; one without an ad yet shows once it loads.
void MediationNetwork::setViewVisible(AdFormat f, const std::string& adUnitId, bool visible) {
  // Searches the map directly, since slot() would create an entry for an unknown ad unit.
  auto it = slots_.find({index(f), adUnitId});
  if (it == slots_.end() || !it->second.created) return;
  Slot& s = it->second;
  // Taken before visible is overwritten. Showing twice in a row therefore places the view once,
  // while show, hide, show places it twice and reports two impressions, since hiding keeps the ad
  // loaded.
  const bool wasOnScreen = s.visible && s.loaded;
  s.visible = visible;
  if (!visible) screen_.hideBanner(s.screenId);
  else if (s.loaded && !wasOnScreen) putOnScreen(s);
}

// Each time a view comes on screen with an ad it makes an impression, and the revenue report.
void MediationNetwork::putOnScreen(Slot& s) {
  const AdFormat f = s.format;
  const std::string id = s.adUnitId;
  screen_.showBanner({s.screenId, AdNetwork::Mediation, f, id, s.position, s.width, s.height, s.houseAd, s.background,
                      [this, f, id] { clicked(f, id); }});
  // The simulation decides the revenue for this placement; it travels in the event's ad info.
  const SdkAnswer shown = sim_.decideShow(AdNetwork::Mediation, s.format, s.adUnitId);
  const MediationAdInfo paid = info(s, shown.amount);
  queue_.post([this, f, paid] {
    note(f, "revenuePaid", paid.adUnitId);
    events(f).revenuePaid.fire(paid.adUnitId, paid);
  });
}

// --- full-screen formats --------------------------------------------------------------------------

void MediationNetwork::loadInterstitial(const std::string& adUnitId) { load(AdFormat::Interstitial, adUnitId); }
bool MediationNetwork::isInterstitialReady(const std::string& adUnitId) const { return isReady(AdFormat::Interstitial, adUnitId); }
void MediationNetwork::showInterstitial(const std::string& adUnitId) { show(AdFormat::Interstitial, adUnitId); }
void MediationNetwork::loadAppOpenAd(const std::string& adUnitId) { load(AdFormat::AppOpen, adUnitId); }
bool MediationNetwork::isAppOpenAdReady(const std::string& adUnitId) const { return isReady(AdFormat::AppOpen, adUnitId); }
void MediationNetwork::showAppOpenAd(const std::string& adUnitId) { show(AdFormat::AppOpen, adUnitId); }
void MediationNetwork::loadRewardedAd(const std::string& adUnitId) { load(AdFormat::Rewarded, adUnitId); }
bool MediationNetwork::isRewardedAdReady(const std::string& adUnitId) const { return isReady(AdFormat::Rewarded, adUnitId); }
void MediationNetwork::showRewardedAd(const std::string& adUnitId) { show(AdFormat::Rewarded, adUnitId); }

bool MediationNetwork::isReady(AdFormat f, const std::string& adUnitId) const {
  const Slot* s = findSlot(f, adUnitId);
  return s && s->loaded;
}

// A shown ad is used up: the unit needs a new load before it is ready again.
void MediationNetwork::show(AdFormat f, const std::string& adUnitId) {
  // An ad unit that was never loaded gets a fresh slot with loaded false, and so ends as
  // AdNotReady below.
  Slot& s = slot(f, adUnitId);
  const MediationAdInfo about = info(s);
  // A missing ad is reported ahead of a busy screen when both apply. A show refused because the
  // screen is busy leaves loaded set, so the ad can still be shown later.
  if (!s.loaded || screen_.fullScreenShowing()) {
    const MediationError why = !s.loaded ? error(MediationErrorCode::AdNotReady, "No ad is ready for this ad unit.")
                                         : error(MediationErrorCode::AdAlreadyShowing, "Another full-screen ad is showing.");
    queue_.post([this, f, adUnitId, why, about] {
      note(f, "displayFailed", adUnitId);
      events(f).displayFailed.fire(adUnitId, why, about);
    });
    return;
  }
  // Cleared before the ad opens, so the unit already reads as not ready while its ad is up.
  s.loaded = false;
  const SdkAnswer shown = sim_.decideShow(AdNetwork::Mediation, f, adUnitId);
  const SlotKey key{index(f), adUnitId};
  // The close callback carries the same decision that set the duration and revenue, because closed
  // needs its ok flag for the reward.
  screen_.openFullScreen(
      AdNetwork::Mediation, f, adUnitId, shown.seconds,
      [this, key, shown](bool watchedThrough) { closed(key, shown, watchedThrough); }, [this, f, adUnitId] { clicked(f, adUnitId); });
  // Only this copy has the revenue; the displayed event carries the plain info with revenue 0.
  const MediationAdInfo paid = info(s, shown.amount);
  queue_.post([this, f, adUnitId, about, paid] {
    note(f, "displayed", adUnitId);
    events(f).displayed.fire(adUnitId, about);
    note(f, "revenuePaid", adUnitId);
    events(f).revenuePaid.fire(adUnitId, paid);
  });
}

void MediationNetwork::clicked(AdFormat f, const std::string& adUnitId) {
  const MediationAdInfo about = info(slot(f, adUnitId));
  queue_.post([this, f, about] {
    note(f, "clicked", about.adUnitId);
    events(f).clicked.fire(about.adUnitId, about);
  });
}

// The reward comes before the hidden event, and only for an ad watched to its end.
void MediationNetwork::closed(SlotKey key, const SdkAnswer& shown, bool watchedThrough) {
  // The slot exists already, because show created it before opening the ad.
  const Slot& s = slots_[key];
  const AdFormat f = s.format;
  const std::string id = s.adUnitId;
  const MediationAdInfo about = info(s);
  // All three must hold: a rewarded ad closed early, or one whose show decision was not ok, gives
  // only the hidden event.
  const bool pays = f == AdFormat::Rewarded && watchedThrough && shown.ok;
  // Both events share one queue entry, which keeps the reward ahead of hidden with no other entry
  // between them.
  queue_.post([this, f, id, about, pays] {
    if (pays) {
      note(f, "receivedReward", id);
      events(f).receivedReward.fire(id, MediationReward{"coins", 1}, about);
    }
    note(f, "hidden", id);
    events(f).hidden.fire(id, about);
  });
}

// --- debugging screen -----------------------------------------------------------------------------

void MediationNetwork::showMediationDebugger() {
  // The page tells whether a key is set and leaves its value out.
  std::string page = "Mediation debugger\nSDK key: " + std::string(sdkKey_.empty() ? "missing" : "set") +
                     "\nInitialised: " + (initialized_ ? "yes" : "no") + "\nUser consent: " + (consent_ ? "yes" : "no");
  // Slots come out by format index, then ad unit. A slot that is loading reads "loading" even if
  // it still holds an ad.
  for (const auto& [key, s] : slots_)
    page += "\n" + std::string(mediationFormatLabel(s.format)) + " " + s.adUnitId + ": " +
            (s.loading ? "loading" : s.loaded ? "ready" : "no ad");
  screen_.openDebugPage(page);
}

}  // namespace sdk
