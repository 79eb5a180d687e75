// Interstitials: the placement request, the timed request with its cool-down, the two
// return-to-app variants, their loading on both networks, the ad notice around a show, the
// banner restore and the app-switch guard that every full-screen format shares.
#include "ads/AdPanels.h"
#include "ads/AdSettings.h"
#include "ads/AdsManager.h"
#include "gameplay/LevelManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/sdk/SdkServices.h"
#include "state/PrefKeys.h"

using RC = FireBaseRemoteConfig;

namespace {

constexpr double kNoticeBefore = 0.7;  // real time: the notice shows before the ad
constexpr double kNoticeAfter = 0.3;   // and stays this long after the show call
constexpr double kReloadAfter = 1;
constexpr double kGuardAfterClose = 2;  // game time

enum class MenuChoice { Interstitial, MediumRectangle, Nothing };

// Which menu placement (1 modes, 2 levels, 3 loading scene) may show an interstitial by
// `maxAdmobAd`; the loading scene shows the medium rectangle where it may not.
MenuChoice menuChoice(int placement) {
  // For example, "4" gives placements 1 and 3 an interstitial and placement 2 nothing; "2" gives
  // placement 2 an interstitial, placement 3 the rectangle and placement 1 nothing. "5" and unset
  // allow all three.
  if (placement < 1 || placement > 3) return MenuChoice::Nothing;
  const std::string& m = ads::setting(&RC::maxAdmobAd);
  bool shows = m == "5" || m.empty();
  if (placement == 1) shows = shows || m == "1" || m == "4";
  if (placement == 2) shows = shows || m == "2";
  if (placement == 3) shows = shows || m == "3" || m == "4";
  if (shows) return MenuChoice::Interstitial;
  return placement == 3 ? MenuChoice::MediumRectangle : MenuChoice::Nothing;
}

// False where no LevelManager exists, as the instance may be missing outside a level.
bool levelPaused() {
  const LevelManager* level = LevelManager::instance.get();
  return level && level->isPaused;
}

// Agrees with the placement 1 rule of the small banner, so a restore on the menus does not ask for
// a banner that would be refused.
bool smallBannerOnMenus() {
  const std::string& mode = ads::setting(&RC::bannerAd);
  return mode == "2" || mode == "3";
}

// Read again for each cool-down, so a changed setting applies from the next one; unset or
// unreadable text gives 5.
float readAdDelay() { return ads::decimalSetting("adDelay", &RC::adDelay, 5); }

}  // namespace

// --- requests ----------------------------------------------------------------------------------

void AdsManager::showInterstitialAd(int value, int AdPlacementIndex) {
  // Sorts the request by `value`: 1 for the menus, 2 for a placement compared with `WinLose`, 3
  // for the level transition, 4 for a restart. It only starts routines or shows banners; removed
  // ads and reachability are checked further down.
  if (!IsInitialize) {
    // The level transition loads the next level, so it runs whatever the gate says; its
    // adverts keep their own gates.
    if (value == 3) startRoutine(OnNextLoading(AdPlacementIndex), "OnNextLoading");
    return;
  }
  levelWiseIndex = ads::integerSetting("levelWiseAd", &RC::levelWiseAd, 0);
  winloseIndex = ads::integerSetting("WinLose", &RC::WinLose, 1);
  switch (value) {
    case 1:
      switch (menuChoice(AdPlacementIndex)) {
        case MenuChoice::MediumRectangle:
          // The rectangle needs no unlocked level, whereas the interstitial below does.
          ShowLargeBanner(1);
          break;
        case MenuChoice::Interstitial:
          // Below the threshold nothing happens at all: the banners stay as they are and no
          // rectangle takes the interstitial's place.
          if (eng::prefs().getInt(keys::UnlockedLevels, 0) >= levelWiseIndex)
            startRoutine(ShowInterstitial(1, AdPlacementIndex), "ShowInterstitial");
          break;
        case MenuChoice::Nothing:
          break;
      }
      break;
    case 2:
      HideLargeBanner();
      HideSmallBanner();
      // `WinLose` is the lowest placement that gets an interstitial, and 0 turns it off. With 3,
      // placement 2 shows the rectangle and placement 3 the interstitial; unset counts as 1.
      if (winloseIndex != 0 && AdPlacementIndex >= winloseIndex)
        startRoutine(ShowInterstitial(2, AdPlacementIndex), "ShowInterstitial");
      else
        ShowLargeBanner(2);
      break;
    case 3:
      startRoutine(OnNextLoading(AdPlacementIndex), "OnNextLoading");
      break;
    case 4:
      // Index 2 makes restoreBanners bring up the gameplay rectangle afterwards; the placement 0
      // plays no part there.
      if (ads::setting(&RC::mainrestart) == "1") startRoutine(ShowInterstitial(2, 0), "ShowInterstitial");
      break;
    default:
      break;
  }
}

void AdsManager::showInterstitialAd_WithTimer(int value) {
  startRoutine(ShowInterstitial_withTimer(value), "ShowInterstitial_withTimer");
}

eng::Routine AdsManager::ShowInterstitial(int Index, int AdPlacement) {
  return interstitialWithNotice(Index, AdPlacement, false);
}

eng::Routine AdsManager::ShowInterstitial_withTimer(int Index) { return interstitialWithNotice(Index, 0, true); }

// Both requests: gates, banners hidden, the notice around the show on the network that
// `interNetwork` names, the next load, then the banners restored. The timed request respects
// the cool-down and starts it itself; the untimed one restarts it only through ResetTime.
// All waits are real time, so they run on while the game is paused.
eng::Routine AdsManager::interstitialWithNotice(int Index, int AdPlacement, bool timed) {
  // Returns before any banner is touched, so a refused request leaves the screen unchanged.
  if (!IsInitialize || ads::adsRemoved() || !ads::reachable()) co_return;
  if (timed) {
    adDelay = readAdDelay();
    // The cool-down is still running: no interstitial and no load. Only a paused level gets
    // something, the rectangle.
    if (showTime > 0) {
      if (levelPaused()) ShowLargeBanner(Index);
      co_return;
    }
  }
  HideSmallBanner();
  HideLargeBanner();
  // Network and readiness are decided once, before the notice. A setting that changes during the
  // wait therefore cannot send the show to the other network halfway through.
  const ads::Network network = ads::networkFor(&RC::interNetwork);
  const bool held = network == ads::Network::Mediation ? mediationInterstitialReady()
                    : network == ads::Network::Direct  ? interstitial != nullptr
                                                       : false;
  // Nothing to show this time, but the load started here can serve a later request.
  if (network == ads::Network::Mediation && !held) requestInterstitial_Max();
  if (held) {
    // Must be cleared at a show: loadInter_Admob and OnInterstitialDismissedEvent both skip their
    // load while the flag is set, so no successor would be fetched.
    InterstitalRequest_Insession = false;
    // Set before the notice, so a second timed request arriving during the 0.7 s wait already
    // meets the cool-down.
    if (timed) showTime = adDelay;
    ads::showPanel(AdMightAppear, "AdMightAppear", true);
    if (timed && network == ads::Network::Mediation) isOpenAdAllow = false;
    co_await eng::realSeconds(kNoticeBefore);
    if (!timed) ResetTime();
    if (network == ads::Network::Mediation) {
      // Needed before the show on the mediation network; on the direct network the ad's opened
      // handler clears the guard instead.
      if (!timed) isOpenAdAllow = false;
      sdk::mediation().showInterstitial(InterstitialAdUnitId);
    } else {
      interstitial->show();
    }
    co_await eng::realSeconds(kNoticeAfter);
    ads::showPanel(AdMightAppear, "AdMightAppear", false);
  }
  // Started whether or not an ad was shown; the routine itself skips the load if one is already
  // requested. The mediation network reloads from its dismissal event or the request above.
  if (network == ads::Network::Direct) startRoutine(loadInter_Admob(), "loadInter_Admob");
  // The banners return about one second after the request if an ad was held (0.7 + 0.3), not when
  // the ad closes, and at once if none was held.
  if (!timed) {
    restoreBanners(Index, AdPlacement);
    co_return;
  }
  if (Index == 2) ShowLargeBanner(2);
  else if (Index == 1 && smallBannerOnMenus()) ShowSmallBanner(1);
  // Applies to every Index, so a paused level ends with the rectangle even where the small banner
  // was just restored.
  if (levelPaused()) ShowLargeBanner(Index);
}

// Index 2 is gameplay and brings the rectangle back; Index 1 is the menus, where the loading scene
// (placement 3) differs from the others. Any other Index restores nothing.
void AdsManager::restoreBanners(int Index, int AdPlacement) {
  if (Index == 2) {
    ShowLargeBanner(2);
  } else if (Index == 1) {
    // The loading scene gets the rectangle, and ShowLargeBanner hides the small banner for "1" and
    // "2"; so only "3" may show both. The other menus get the small banner alone, with "2" or "3".
    if (AdPlacement == 3) {
      ShowLargeBanner(1);
      if (ads::setting(&RC::bannerAd) == "3") ShowSmallBanner(1);
    } else if (smallBannerOnMenus()) {
      ShowSmallBanner(1);
    }
  }
}

// --- return-to-app variants ----------------------------------------------------------------------

void AdsManager::ShowInterstitial_withTimer_AtSwitch() {
  // Shows at once, without the notice and without hiding or restoring banners. Besides the return
  // to the app, ShowAppOpenAd uses it for `openAd` "3".
  if (!IsInitialize || ads::adsRemoved() || !ads::reachable()) return;
  adDelay = readAdDelay();
  if (showTime > 0) return;
  switch (ads::networkFor(&RC::interNetwork)) {
    case ads::Network::Mediation:
      if (mediationInterstitialReady()) {
        eng::Log::print("<color=#00B5FF><b>MaxInterAd_AtSwitchStart</b></color>");
        InterstitalRequest_Insession = false;
        isOpenAdAllow = false;
        // Set directly rather than through ResetTime, because a timed show starts its cool-down
        // whatever `resetTimer` says.
        showTime = adDelay;
        sdk::mediation().showInterstitial(InterstitialAdUnitId);
      } else {
        requestInterstitial_Max();
      }
      break;
    case ads::Network::Direct:
      eng::Log::print("<color=#00B5FF><b>AdmobInterAd_AtSwitchStart</b></color>");
      ShowInterstitial_withTimer_Admob_AtSwitch();
      break;
    case ads::Network::None:
      break;
  }
}

// Checks the gates and the cool-down itself, so it can also be called without the method above.
void AdsManager::ShowInterstitial_withTimer_Admob_AtSwitch() {
  if (ads::adsRemoved() || !ads::reachable()) return;
  adDelay = readAdDelay();
  if (showTime > 0) return;
  if (interstitial) {
    InterstitalRequest_Insession = false;
    showTime = adDelay;
    interstitial->show();
  }
  // Also runs when no ad was held, so that the next return has a chance of finding one.
  startRoutine(loadInter_Admob(), "loadInter_Admob");
}

// Ignores a running cool-down, but its show may restart it through ResetTime.
void AdsManager::ShowInterstitial_AtSwitch() {
  if (!IsInitialize || ads::adsRemoved() || !ads::reachable()) return;
  switch (ads::networkFor(&RC::interNetwork)) {
    case ads::Network::Mediation:
      if (mediationInterstitialReady()) {
        InterstitalRequest_Insession = false;
        ResetTime();
        isOpenAdAllow = false;
        sdk::mediation().showInterstitial(InterstitialAdUnitId);
      } else {
        requestInterstitial_Max();
      }
      break;
    case ads::Network::Direct:
      ShowInterstitial_Admob_AtSwitch();
      break;
    case ads::Network::None:
      break;
  }
}

// The direct half of the untimed variant: show what is held, then let the delayed routine load the
// successor.
void AdsManager::ShowInterstitial_Admob_AtSwitch() {
  if (ads::adsRemoved() || !ads::reachable()) return;
  if (interstitial) {
    InterstitalRequest_Insession = false;
    ResetTime();
    interstitial->show();
  }
  startRoutine(loadInter_Admob(), "loadInter_Admob");
}

// --- cool-down and guard -------------------------------------------------------------------------

void AdsManager::ResetTime() {
  // Lets ads outside the timed request push back the next timed one, but only with `resetTimer`
  // "1"; otherwise the running cool-down is left alone. With `adDelay` "30", `showTime` goes back
  // to 30 even if 4 were left.
  if (ads::setting(&RC::resetTimer) != "1") return;
  adDelay = readAdDelay();
  showTime = adDelay;
}

// Raises the guard with a delay, because the focus event of the closing ad must still find it
// down; raised at once, that event could bring up another ad.
eng::Routine AdsManager::AllowAppswitch() {
  co_await eng::seconds(kGuardAfterClose);
  isOpenAdAllow = true;
}

// --- mediation network ---------------------------------------------------------------------------

bool AdsManager::mediationInterstitialReady() const {
  return sdk::mediation().isInterstitialReady(InterstitialAdUnitId);
}

// Subscribes the handlers, then makes the first load. If a gate refuses, the set-up flag stays
// false and the next requestInterstitial_Max tries again. Completing it twice would double every
// handler, which is why that method checks the flag.
void AdsManager::InitializeInterstitialAds_Max() {
  if (ads::adsRemoved() || !ads::reachable()) return;
  sdk::MediationFormatEvents& events = sdk::mediation().events(sdk::AdFormat::Interstitial);
  events.loaded.subscribe(whileAlive(&AdsManager::OnInterstitialLoadedEvent));
  events.hidden.subscribe(whileAlive(&AdsManager::OnInterstitialDismissedEvent));
  events.loadFailed.subscribe(whileAlive(&AdsManager::OnInterstitialFailedEvent));
  subscribeRevenue(sdk::AdFormat::Interstitial);
  events.displayed.subscribe(whileAlive(&AdsManager::OnInterstitialDisplayEvent));
  mediationInterstitialsSetUp_ = true;
  LoadInterstitial_Max();
}

// The request flag is shared by both networks, so a load the direct network made at
// initialisation would block the first mediation load after the settings moved the format;
// the set-up's own load does not look at the flag, as at initialisation.
void AdsManager::requestInterstitial_Max() {
  if (!mediationInterstitialsSetUp_) InitializeInterstitialAds_Max();
  else if (!InterstitalRequest_Insession) LoadInterstitial_Max();
}

void AdsManager::LoadInterstitial_Max() {
  // Set before the load call, so that a failure reported during the call can clear it and is not
  // overwritten.
  InterstitalRequest_Insession = true;
  sdk::mediation().loadInterstitial(InterstitialAdUnitId);
}

void AdsManager::OnInterstitialLoadedEvent(const std::string&, const sdk::MediationAdInfo&) {
  eng::Log::print("Max_IntLoaded");
}

void AdsManager::OnInterstitialFailedEvent(const std::string&, const sdk::MediationError&) {
  eng::Log::print("Max_Failed");
  InterstitalRequest_Insession = false;  // no retry: the next request loads
}

void AdsManager::OnInterstitialDisplayEvent(const std::string&, const sdk::MediationAdInfo&) {
  eng::Log::print("Interstitial Dispaly");
}

// Here the shown ad is replaced: the show cleared the request flag, so normally a load follows at
// once. If the flag is set again, a newer load was already requested and a second is avoided.
void AdsManager::OnInterstitialDismissedEvent(const std::string&, const sdk::MediationAdInfo&) {
  startRoutine(AllowAppswitch(), "AllowAppswitch");
  if (InterstitalRequest_Insession) return;
  eng::Log::print("Max_intertimerRequest");
  LoadInterstitial_Max();
}

// --- direct network ------------------------------------------------------------------------------

void AdsManager::LoadInterstitialAd_Admob() {
  // Requests one ad and marks the request, so that the delayed routines do not start another
  // beside it. The callback goes through a Ref, as it may arrive after the manager is gone.
  if (ads::adsRemoved() || !ads::reachable()) return;
  InterstitalRequest_Insession = true;
  sdk::direct().loadInterstitial(
      admob_InterID, {},
      [self = eng::Ref<AdsManager>(this)](std::shared_ptr<sdk::DirectFullScreenAd> ad,
                                           std::optional<sdk::DirectAdError> error) {
        AdsManager* m = self.get();
        if (!m) return;
        if (!ad || error) {
          // The request flag stays set: no further direct load until a show clears it.
          eng::Log::error("interstitial ad failed to load an ad with error : " + (error ? error->toString() : ""));
          return;
        }
        eng::Log::print("Interstitial ad loaded with response : " + ad->responseInfo().toString());
        // The handlers go on before the ad becomes visible to the show methods, which test only
        // whether `interstitial` is set.
        m->RegisterEventHandlers(InterstitialAd{ad});
        m->interstitial = ad;
      });
}

// The flag is checked after the wait, not before: if several routines were started within that
// second, the first to wake sets the flag and the others load nothing.
eng::Routine AdsManager::loadInter_Admob() {
  co_await eng::realSeconds(kReloadAfter);
  if (!InterstitalRequest_Insession) LoadInterstitialAd_Admob();
}

// Gives each loaded interstitial its link to the shared guard: cleared at opening, raised two
// seconds of game time after closing.
void AdsManager::RegisterEventHandlers(const InterstitialAd& held) {
  sdk::DirectFullScreenAd& ad = *held.ad;
  const eng::Ref<AdsManager> self(this);
  ad.paid.subscribe([](const sdk::DirectAdValue& v) {
    eng::Log::print("Interstitial ad paid " + std::to_string(v.value) + " " + v.currencyCode + ".");
  });
  ad.fullScreenClosed.subscribe([self] {
    if (AdsManager* m = self.get()) m->startRoutine(m->AllowAppswitch(), "AllowAppswitch");
    eng::Log::print("Interstitial ad full screen content closed.");
  });
  ad.fullScreenFailed.subscribe([self](const sdk::DirectAdError& error) {
    // An ad that could not open is of no use, so the next loadInter_Admob is allowed to request
    // another.
    if (AdsManager* m = self.get()) m->InterstitalRequest_Insession = false;
    eng::Log::error("Interstitial ad failed to open full screen content with error : " + error.toString());
  });
  ad.fullScreenOpened.subscribe([self] {
    // Cleared at the actual opening, so on this network a show that never opens does not block the
    // return-to-app ads.
    if (AdsManager* m = self.get()) m->isOpenAdAllow = false;
    eng::Log::print("Interstitial ad full screen content opened.");
  });
}
