// The ads manager's core: creation with the single-instance rule, the first-frame set-up,
// initialisation of both networks with its watchdog, the small panels it owns, the remove-ads
// progress and the ad-revenue report.
#include "ads/AdsManager.h"

#include "ads/AdDebugger.h"
#include "ads/AdPanels.h"
#include "ads/AdSettings.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/sdk/Analytics.h"
#include "platform/sdk/SdkServices.h"
#include "rewards/RewardedVideoAds.h"
#include "state/PrefKeys.h"

using RC = FireBaseRemoteConfig;

namespace {
constexpr double kInitialiseAfter = 2;  // game time after the first frame
constexpr double kWatchdogPeriod = 30;  // real time
constexpr int kRemoveAdTarget = 10;
constexpr int kRemoveAdLevels[] = {3, 8, 12, 18, 24};
}  // namespace

AdsManager::~AdsManager() {
  // The gate belongs to the manager's run; a later engine (tests) starts uninitialised.
  if (Instance.get() == this) IsInitialize = false;
}

// --- creation and first frame ----------------------------------------------------------------

void AdsManager::created() {
  if (Instance) {
    eng::Object::destroy(object());  // the first manager stays the only one
    return;
  }
  Instance = this;
  object().dontDestroyOnLoad();
  if (isTestAds) {
    admob_BannerID = testBannerID;
    admob_LargeBannerID = testBannerID;
    admob_InterID = testInterID;
    admob_AppOpenID = testAppOpenID;
    admob_RewardedID = testRewardedID;
  }
  eng::Engine::current().app.runInBackground = false;
}

void AdsManager::firstFrame() {
  if (Instance.get() != this) return;  // a copy on its way out
  eng::AppState& app = eng::Engine::current().app;
  app.neverSleep = true;
  app.vsync = 0;
  app.targetFrameRate = 60;
  alpha.a = 0;
  startRoutine(Initailize_Ad(), "Initailize_Ad");
  startRoutine(check_Iitializaton(), "check_Iitializaton");
}

void AdsManager::frame() {
  // The cool-down runs on game time, so it stands still while the game is paused.
  if (showTime > 0) showTime -= eng::gameTime().delta;
}

// --- initialisation --------------------------------------------------------------------------

eng::Routine AdsManager::Initailize_Ad() {
  co_await eng::seconds(kInitialiseAfter);
  InitializeAd();
}

eng::Routine AdsManager::check_Iitializaton() {
  for (;;) {
    eng::Log::print("initial1");
    co_await eng::realSeconds(kWatchdogPeriod);
    if (!ads::reachable()) continue;
    eng::Log::print("initial2");
    if (IsInitialize) continue;
    eng::Log::print("initial3");
    if (FireBaseRemoteConfig* remote = FireBaseRemoteConfig::instance.get()) remote->CheckRemoteConfigValues();
    InitializeAd();
    co_return;
  }
}

void AdsManager::InitializeAd() {
  if (!ads::reachable()) return;
  sdk::direct().initialize([self = eng::Ref<AdsManager>(this)](const sdk::DirectInitStatus&) {
    if (AdsManager* m = self.get()) m->OnAdmobInitialized();
  });
  sdk::MediationNetwork& mediation = sdk::mediation();
  mediation.setHasUserConsent(true);
  mediation.setSdkKey(MaxSdkKey);
  mediation.initialize();
  // A retry (the watchdog) must not subscribe a second handler: every set-up would run twice.
  if (!mediationInitSubscribed_) {
    mediationInitSubscribed_ = true;
    mediation.initialized.subscribe([self = eng::Ref<AdsManager>(this)](const sdk::MediationConfiguration&) {
      if (AdsManager* m = self.get()) m->OnMaxSdkInitialized();
    });
  }
}

void AdsManager::OnAdmobInitialized() {
  IsInitialize = true;
  // A late first completion after the watchdog's retry sets nothing up a second time.
  if (directInitHandled_) return;
  directInitHandled_ = true;
  const bool interUnset = ads::setting(&RC::interNetwork).empty();
  auto direct = [&](std::string RC::*key) { return ads::setting(key) == "2" || interUnset; };
  if (!ads::adsRemoved()) {
    if (direct(&RC::interNetwork)) LoadInterstitialAd_Admob();
    if (direct(&RC::smllBnrNetwork)) RequestBanner_Admob();
    if (direct(&RC::rectBnrNetwork)) RequestLargeBanner_Admob();
    if (direct(&RC::openAdNetwork)) launchAppOpen_Admob();
  }
  if (direct(&RC::rewardNetwork)) LoadRewardedAd_Admob();
}

void AdsManager::OnMaxSdkInitialized() {
  IsInitialize = true;
  if (mediationInitHandled_) return;
  mediationInitHandled_ = true;
  auto mediation = [](std::string RC::*key) { return ads::setting(key) == "1"; };
  if (!ads::adsRemoved()) {
    eng::Log::print("MAX SDK Initialized");
    if (mediation(&RC::interNetwork)) InitializeInterstitialAds_Max();
    if (mediation(&RC::smllBnrNetwork)) InitializeBannerAds();
    if (mediation(&RC::rectBnrNetwork)) InitializeMRecAds();
    if (mediation(&RC::openAdNetwork)) RequestAppOpenAd_Max();
  }
  if (mediation(&RC::rewardNetwork)) RequestRewardedAds_Max();
}

// --- panels ------------------------------------------------------------------------------------

void AdsManager::show2xPanel(int /*lvlNo*/) {
  ads::showPanel(Reward2xPanel, "Reward2xPanel", ads::setting(&RC::Rwd2xPanel) == "1");
}

void AdsManager::Show2xPanel() {
  const std::string& value = ads::setting(&RC::Rwd2xPanel);
  if (value == "0") ads::showPanel(Reward2xPanel, "Reward2xPanel", false);
  else if (value == "1") ads::showPanel(Reward2xPanel, "Reward2xPanel", true);
}

// Kind 15 has no grant of its own: its payout grants nothing (no option code's grant either).
void AdsManager::Get2xPanelReward() { RewardedVideoAds::askForKind(15, {}); }

void AdsManager::showRemoveAdPanelGameplay(int lvlNo) {
  if (ads::setting(&RC::removead) != "1") {
    ads::showPanel(removeAdPanel_GamePlay, "removeAdPanel_GamePlay", false);
    return;
  }
  for (int level : kRemoveAdLevels)
    if (lvlNo == level) ads::showPanel(removeAdPanel_GamePlay, "removeAdPanel_GamePlay", !ads::adsRemoved());
}

eng::Routine AdsManager::showRemoveAdPanelmainmenu() {
  co_await eng::seconds(1);
  if (ads::setting(&RC::removead) != "1") co_return;
  if (ads::adsRemoved()) ads::showPanel(removeAdPanel_MainMenu, "removeAdPanel_MainMenu", false);
  else if (!Nextadcheck) ads::showPanel(removeAdPanel_MainMenu, "removeAdPanel_MainMenu", true);
}

void AdsManager::ShowDailyReward() { ads::showPanel(dailyrewardspanel, "dailyrewardspanel", true); }

void AdsManager::Dailyrewards_back() {
  ads::showPanel(dailyrewardspanel, "dailyrewardspanel", false);
  startRoutine(ShowInterstitial_withTimer(1), "ShowInterstitial_withTimer");
}

void AdsManager::ShowDailySpin() {
  if (eng::Object* panel = ads::present(dailyspinpanel, "dailyspinpanel")) panel->setLocalScale({1, 1, 1});
}

eng::Routine AdsManager::ShowUnlockAll() {
  co_await eng::seconds(2);
  if (eng::prefs().getInt(keys::AllUnlocked, 0) == 1) co_return;
  const std::string& value = ads::setting(&RC::unlockall);
  if (value == "0") ads::showPanel(unlockallPanel, "unlockallPanel", false);
  else if (value == "1" && !Nextadcheck) ads::showPanel(unlockallPanel, "unlockallPanel", true);
}

void AdsManager::privacyPolicy() { eng::Engine::current().app.openUrl(privacy_Policy); }

void AdsManager::testDebugger() {
  if (AdDebugger* overlay = ads::present(debugger, "debugger")) overlay->Open();
}

void AdsManager::Enable_removeAd() { startRoutine(_removeAd(), "_removeAd"); }

// Kept as the callers expect it: the bonus-panel flows start it, and it only lets a second pass.
eng::Routine AdsManager::_removeAd() { co_await eng::realSeconds(1); }

// --- remove-ads progress -------------------------------------------------------------------

void AdsManager::RemoveAd() {
  const int count = eng::addToInt(eng::prefs(), keys::RemoveAdProgress, 1);
  if (count >= kRemoveAdTarget) {
    eng::prefs().setInt(keys::AdsUnlock, 1);
    ads::showPanel(removeAdPanel_GamePlay, "removeAdPanel_GamePlay", false);
    ads::showPanel(removeAdPanel_MainMenu, "removeAdPanel_MainMenu", false);
    // Ads are removed now: a banner on screen goes too, as with the other ways of removing ads
    // (no show would ever be followed by a hide otherwise).
    HideSmallBanner();
    HideLargeBanner();
  }
  const std::string progress = std::to_string(count) + " / " + std::to_string(kRemoveAdTarget);
  if (eng::Text* label = ads::present(removeAdText, "removeAdText")) label->text = progress;
  if (eng::Text* label = ads::present(removeAdText1, "removeAdText1")) label->text = progress;
}

// --- ad-revenue report -----------------------------------------------------------------------

void AdsManager::subscribeRevenue(sdk::AdFormat format) {
  sdk::mediation().events(format).revenuePaid.subscribe(whileAlive(&AdsManager::OnAdRevenuePaidEvent));
}

void AdsManager::OnAdRevenuePaidEvent(const std::string& adUnitId, const sdk::MediationAdInfo& impressionData) {
  const std::vector<sdk::AnalyticsParameter> parameters{
      {"ad_platform", adPlatformName},
      {"ad_source", impressionData.networkName},
      {"ad_unit_name", impressionData.adUnitId.empty() ? adUnitId : impressionData.adUnitId},
      {"ad_format", impressionData.format},
      {"value", impressionData.revenue},
      {"currency", "USD"},
  };
  sdk::analytics().logEvent("ad_impression", parameters);
  eng::Log::print("ad_impression  " + sdk::parametersText(parameters));
}
