// App-open ads: the launch ad (from the loading screen on the mediation network, straight from
// the load on the direct network, which has a second slot), and the return-to-app rule. While
// `noAppOpen` is set (by the loading screen some seconds after launch) no app-open ad shows.
#include "ads/AdSettings.h"
#include "ads/AdsManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/sdk/SdkServices.h"
#include "state/PrefKeys.h"

using RC = FireBaseRemoteConfig;

namespace {

constexpr double kReloadAfter = 1;  // game time

// Compares the stored UnlockedLevels value with the remote threshold and hands the threshold back
// through `index`. An unset or unreadable setting counts as 0. With "5", a stored 4 keeps the gate
// closed and a stored 5 opens it.
bool levelGateOpen(int& index) {
  index = ads::integerSetting("levelWiseOpenAd", &RC::levelWiseOpenAd, 0);
  return eng::prefs().getInt(keys::UnlockedLevels, 0) >= index;
}

// A load can end with neither an ad nor an error, so the missing error has to give a text too.
std::string errorText(const std::optional<sdk::DirectAdError>& error) { return error ? error->toString() : ""; }

}  // namespace

// --- launch ------------------------------------------------------------------------------------

void AdsManager::launchAppOpen_Admob() {
  // The threshold is stored in the member even when the gate refuses. Past the gate an unset
  // `openAd` matches no branch, so nothing is loaded here.
  if (!levelGateOpen(levelWiseOpenAdIndex)) return;
  const std::string& mode = ads::setting(&RC::openAd);
  if (mode == "1") {
    LoadShowAppOpenAd_Admob();
  } else if (mode == "2") {
    // The two loads run independently and each shows its ad on arrival, so slot 2 may come up
    // before slot 1.
    LoadShowAppOpenAd_Admob();
    LoadShowAppOpenAd2_Admob();
  } else if (mode == "3" && ads::setting(&RC::AppSwitch) == "1") {
    LoadAppOpenAd_Admob();  // kept for the returns to the app
  }
}

// Shows only what is already loaded and starts no app-open load itself. An unset `openAd` counts
// as "1" or "2" here. Mode "3" asks for the timed interstitial instead, whichever network
// `openAdNetwork` names.
void AdsManager::ShowAppOpenAd() {
  if (!levelGateOpen(levelWiseOpenAdIndex)) return;
  const std::string& mode = ads::setting(&RC::openAd);
  const bool oneOrTwo = mode.empty() || mode == "1" || mode == "2";
  if (ads::setting(&RC::openAdNetwork) == "1" && oneOrTwo && sdk::mediation().isAppOpenAdReady(AppOpenAdUnitId) &&
      !noAppOpen) {
    // Cleared before the show, because closing the ad's own screen brings the focus back to the
    // app: appFocus must still find the guard down then. AllowAppswitch raises it again after the
    // dismissal.
    isOpenAdAllow = false;
    sdk::mediation().showAppOpenAd(AppOpenAdUnitId);
  }
  if (mode == "3") ShowInterstitial_withTimer_AtSwitch();
}

// --- direct loads ------------------------------------------------------------------------------

void AdsManager::loadAppOpenSlot(int slot, bool showWhenLoaded) {
  // The answer arrives later, so the callback holds a Ref and gives up when the manager is gone.
  // `showWhenLoaded` matters for slot 1 only; slot 2 is shown as soon as it arrives.
  sdk::direct().loadAppOpenAd(
      admob_AppOpenID, {},
      [self = eng::Ref<AdsManager>(this), slot, showWhenLoaded](std::shared_ptr<sdk::DirectFullScreenAd> ad,
                                                                 std::optional<sdk::DirectAdError> error) {
        AdsManager* m = self.get();
        if (!m) return;
        if (!ad || error) {
          eng::Log::error("app open" + std::to_string(slot) + " ad failed to load an ad with error : " + errorText(error));
          return;
        }
        eng::Log::print("App open ad loaded with response : " + ad->responseInfo().toString());
        if (slot == 2) {
          m->appOpen2 = ad;  // the second slot has no handlers: its show neither disarms nor re-arms
          m->ShowAppOpenAd2_Admob();
          return;
        }
        // Subscribed before the ad is stored or shown, so that its opening already clears the
        // app-switch guard. Each loaded ad is a new object and needs its own handlers.
        m->RegisterEventHandlers(AppOpenAd{ad});
        m->appOpen = ad;
        if (showWhenLoaded) m->ShowAppOpenAd_Admob();
      });
}

void AdsManager::LoadShowAppOpenAd_Admob() {
  if (!IsInitialize || ads::adsRemoved() || !ads::reachable()) return;
  eng::Log::print("<color=#00B5FF><b>appOpen1_loading</b></color>");
  loadAppOpenSlot(1, true);
}

void AdsManager::LoadShowAppOpenAd2_Admob() {
  if (!IsInitialize || ads::adsRemoved() || !ads::reachable()) return;
  eng::Log::print("<color=#00B5FF><b>appOpen2_loading</b></color>");
  loadAppOpenSlot(2, true);
}

// Fills slot 1 without showing it; the ad waits in `appOpen` until ShowAppOpenAd_Admob is called
// on a return to the app.
void AdsManager::LoadAppOpenAd_Admob() {
  if (ads::adsRemoved() || !ads::reachable()) return;
  eng::Log::print("<color=#00B5FF><b>appOpen1_loading</b></color>");
  eng::Log::print("Loading the app open ad.");
  loadAppOpenSlot(1, false);
}

// The wait is game time, so unlike the interstitial reload it does not run on while the game is
// paused.
eng::Routine AdsManager::Loadadmobappopen() {
  co_await eng::seconds(kReloadAfter);
  LoadAppOpenAd_Admob();
}

// --- direct shows ------------------------------------------------------------------------------

void AdsManager::ShowAppOpenAd_Admob() {
  // ResetTime comes with the show so that, where `resetTimer` allows it, a timed interstitial does
  // not follow the app-open ad directly.
  if (!ads::adsRemoved() && appOpen && !noAppOpen) {
    eng::Log::print("<color=#00B5FF><b>appOpen1_Showing</b></color>");
    ResetTime();
    appOpen->show();
  }
  // Outside the condition above on purpose of the next return: a call that found the slot empty or
  // the show blocked still asks for an ad.
  if (ads::setting(&RC::AppSwitch) == "1") startRoutine(Loadadmobappopen(), "Loadadmobappopen");
}

void AdsManager::ShowAppOpenAd2_Admob() {
  if (ads::adsRemoved() || !appOpen2 || noAppOpen) return;
  eng::Log::print("<color=#00B5FF><b>appOpen2_Showing</b></color>");
  appOpen2->show();
}

// Ties the app-open ad to the app-switch guard: opening clears it and closing starts the delayed
// re-arming. The handlers capture a Ref instead of `this`, since the ad may outlive the manager.
void AdsManager::RegisterEventHandlers(const AppOpenAd& held) {
  sdk::DirectFullScreenAd& ad = *held.ad;
  const eng::Ref<AdsManager> self(this);
  ad.paid.subscribe([](const sdk::DirectAdValue& v) {
    eng::Log::print("App open ad paid " + std::to_string(v.value) + " " + v.currencyCode + ".");
  });
  ad.fullScreenClosed.subscribe([self] {
    if (AdsManager* m = self.get()) m->startRoutine(m->AllowAppswitch(), "AllowAppswitch");
    eng::Log::print("App open ad full screen content closed.");
  });
  ad.fullScreenFailed.subscribe([](const sdk::DirectAdError& error) {
    eng::Log::error("App open ad failed to open full screen content with error : " + error.toString());
  });
  ad.fullScreenOpened.subscribe([self] {
    if (AdsManager* m = self.get()) m->isOpenAdAllow = false;
  });
}

// --- mediation ---------------------------------------------------------------------------------

void AdsManager::RequestAppOpenAd_Max() {
  // With `AppSwitch` "1" this runs again at every return on the mediation network. The flag keeps
  // the subscriptions to one set; without it each dismissal would be handled several times. A call
  // refused by the gates leaves the flag unset, so a later call still subscribes.
  if (ads::adsRemoved() || !ads::reachable()) return;
  if (!appOpenSubscribed_) {
    appOpenSubscribed_ = true;
    sdk::MediationFormatEvents& events = sdk::mediation().events(sdk::AdFormat::AppOpen);
    events.hidden.subscribe(whileAlive(&AdsManager::OnAppOpenDismissedEvent));
    subscribeRevenue(sdk::AdFormat::AppOpen);
  }
  LoadAppOpenAd();
}

void AdsManager::LoadAppOpenAd() {
  if (ads::reachable()) sdk::mediation().loadAppOpenAd(AppOpenAdUnitId);
}

// Re-arms the return-to-app rule after the delay and, with `AppSwitch` "1", fetches the ad for the
// next return.
void AdsManager::OnAppOpenDismissedEvent(const std::string&, const sdk::MediationAdInfo&) {
  startRoutine(AllowAppswitch(), "AllowAppswitch");
  if (ads::setting(&RC::AppSwitch) == "1") LoadAppOpenAd();
}

// --- return to the app ---------------------------------------------------------------------------

void AdsManager::appFocus(bool focused) {
  // Only the registered instance reacts, so a duplicate manager cannot ask for a second ad on the
  // same focus event.
  if (!focused || Instance.get() != this) return;
  // No return-to-app ad before a first full-screen ad has closed, nor on the return from an
  // ad's own screen.
  if (!isOpenAdAllow) return;
  // Lifted before the mode is looked at, because ShowAppOpen and the methods it calls refuse to
  // show while the flag is set.
  noAppOpen = false;
  // Unset counts as "1", the app-open ad. "2" respects the interstitial cool-down, "3" ignores it,
  // and any other text shows nothing.
  const std::string& mode = ads::setting(&RC::AppSwitch);
  if (mode == "1" || mode.empty()) ShowAppOpen();
  else if (mode == "2") ShowInterstitial_withTimer_AtSwitch();
  else if (mode == "3") ShowInterstitial_AtSwitch();
}

void AdsManager::ShowAppOpen() {
  if (ads::adsRemoved()) return;
  switch (ads::networkFor(&RC::openAdNetwork)) {
    case ads::Network::Mediation:
      if (sdk::mediation().isAppOpenAdReady(AppOpenAdUnitId) && !noAppOpen) {
        ResetTime();
        isOpenAdAllow = false;
        sdk::mediation().showAppOpenAd(AppOpenAdUnitId);
      }
      // Also reached when no ad was ready, so a return that showed nothing still prepares the next
      // one.
      if (ads::setting(&RC::AppSwitch) == "1") RequestAppOpenAd_Max();
      break;
    case ads::Network::Direct:
      ShowAppOpenAd_Admob();
      break;
    case ads::Network::None:
      break;
  }
}
