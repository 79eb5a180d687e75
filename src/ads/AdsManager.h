// The one object through which the game shows advertising. It is created with the first scene
// and survives every scene change (a later copy destroys its own object), initialises both ad
// networks (the mediation network, `Max` in the names, and the direct network, `Admob`) with a
// watchdog, and serves five formats, each on the network its remote network key names at the
// moment of the decision. The remote settings are read afresh at every call.
//
// The core (creation, initialisation, gates, panels, remove-ads progress, revenue report) is
// AdsManager.cpp; each format has its own file beside it: AdsBanners.cpp, AdsInterstitials.cpp
// (with the level transition in AdsLevelTransition.cpp), AdsAppOpen.cpp, AdsRewarded.cpp.
// Every SDK callback arrives on the main loop; the ones that may outlive the manager (the
// engine's SDKs outlive scenes) act only while it still exists.
#pragma once

#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Reflection.h"
#include "platform/engine/ui/Text.h"
#include "platform/sdk/DirectNetwork.h"
#include "platform/sdk/MediationNetwork.h"

class AdDebugger;

// The direct network's full-screen ads by format, so each gets its own event handlers.
struct InterstitialAd {
  std::shared_ptr<sdk::DirectFullScreenAd> ad;
};
struct AppOpenAd {
  std::shared_ptr<sdk::DirectFullScreenAd> ad;
};
struct RewardedAd {
  std::shared_ptr<sdk::DirectFullScreenAd> ad;
};

class AdsManager : public eng::Component {
 public:
  static inline eng::Ref<AdsManager> Instance;

  bool isTestAds = false;
  std::string MaxSdkKey;
  std::string InterstitialAdUnitId;
  std::string RewardedAdUnitId;
  std::string AppOpenAdUnitId;
  std::string BannerAdUnitId;
  std::string MRecAdUnitId;

 private:
  bool BannerNotLoaded = true;
  bool MRECNotLoaded = true;

 public:
  std::string privacy_Policy;
  static inline bool IsInitialize = false;

 private:
  eng::Color alpha{1, 1, 1, 1};

 public:
  std::string admob_AppID;
  std::string admob_BannerID;
  std::string admob_LargeBannerID;
  std::string admob_InterID;
  std::string admob_AppOpenID;
  std::string admob_RewardedID;
  std::shared_ptr<sdk::DirectBannerView> smallBannerView;
  std::shared_ptr<sdk::DirectBannerView> largeBannerView;
  std::shared_ptr<sdk::DirectFullScreenAd> interstitial;
  std::shared_ptr<sdk::DirectFullScreenAd> appOpen;
  std::shared_ptr<sdk::DirectFullScreenAd> appOpen2;
  std::shared_ptr<sdk::DirectFullScreenAd> rewardedAd;

 private:
  bool InterstitalRequest_Insession = false;

 public:
  static inline int rewardType = 0;
  eng::Ref<eng::Object> AdMightAppear;
  eng::Ref<eng::Object> Reward2xPanel;
  eng::Ref<eng::Object> removeAdPanel_GamePlay;
  eng::Ref<eng::Object> removeAdPanel_MainMenu;
  eng::Ref<eng::Object> unlockallPanel;
  eng::Ref<eng::Object> dailyrewardspanel;
  eng::Ref<eng::Object> dailyspinpanel;
  eng::Ref<eng::Text> removeAdText;
  eng::Ref<eng::Text> removeAdText1;
  float showTime = 0;
  bool Nextadcheck = false;
  eng::Ref<eng::Object> adnotAvailible;
  bool noAppOpen = false;
  float adDelay = 5;

 private:
  int levelWiseOpenAdIndex = 0;
  bool isOpenAdAllow = false;
  int levelWiseIndex = 0;
  int winloseIndex = 1;
  bool IsReward_InSession = false;

 public:
  // The test identifiers the direct network publishes, put in place when isTestAds is set.
  std::string testBannerID;
  std::string testInterID;
  std::string testAppOpenID;
  std::string testRewardedID;
  // The name the analytics service expects as "ad_platform".
  std::string adPlatformName;
  // Our ad-debugging overlay, opened by testDebugger.
  eng::Ref<AdDebugger> debugger;

  ~AdsManager() override;
  void created() override;
  void firstFrame() override;
  void frame() override;
  void appFocus(bool focused) override;

  // --- set-up and initialisation (AdsManager.cpp) -----------------------------------------
  eng::Routine Initailize_Ad();
  eng::Routine check_Iitializaton();
  void InitializeAd();

  // --- panels and the remove-ads progress (AdsManager.cpp) --------------------------------
  void show2xPanel(int lvlNo);
  void Show2xPanel();
  void Get2xPanelReward();
  void showRemoveAdPanelGameplay(int lvlNo);
  eng::Routine showRemoveAdPanelmainmenu();
  void ShowDailyReward();
  void Dailyrewards_back();
  void ShowDailySpin();
  eng::Routine ShowUnlockAll();
  void privacyPolicy();
  void testDebugger();
  void Enable_removeAd();
  eng::Routine _removeAd();

  // --- banners and medium rectangles (AdsBanners.cpp) -------------------------------------
  void ShowSmallBanner(int index);
  void HideSmallBanner();
  void ShowLargeBanner(int index);
  void HideLargeBanner();
  void ShowSmallBanner_Admob(int index);
  void ShowLargeBanner_Admob(int index);
  void HideSmallBanner_Admob();
  void HideLargeBanner_Admob();
  void InitializeBannerAds();
  void InitializeMRecAds();
  void RequestBanner_Admob();
  void RequestLargeBanner_Admob();

  // --- interstitials (AdsInterstitials.cpp) ------------------------------------------------
  void showInterstitialAd(int value, int AdPlacementIndex);
  void showInterstitialAd_WithTimer(int value);
  eng::Routine ShowInterstitial(int Index, int AdPlacement);
  eng::Routine ShowInterstitial_withTimer(int Index);
  void ShowInterstitial_withTimer_AtSwitch();
  void ShowInterstitial_AtSwitch();
  void ShowInterstitial_withTimer_Admob_AtSwitch();
  void ShowInterstitial_Admob_AtSwitch();
  void ResetTime();
  eng::Routine AllowAppswitch();
  void InitializeInterstitialAds_Max();
  void LoadInterstitial_Max();
  void LoadInterstitialAd_Admob();
  eng::Routine loadInter_Admob();
  // The level transition (AdsLevelTransition.cpp).
  eng::Routine OnNextLoading(int lvlNo);

  // --- app-open ads (AdsAppOpen.cpp) --------------------------------------------------------
  void ShowAppOpenAd();
  void ShowAppOpen();
  void LoadShowAppOpenAd_Admob();
  void LoadShowAppOpenAd2_Admob();
  void LoadAppOpenAd_Admob();
  void ShowAppOpenAd_Admob();
  void ShowAppOpenAd2_Admob();
  eng::Routine Loadadmobappopen();
  void RequestAppOpenAd_Max();
  void LoadAppOpenAd();

  // --- rewarded videos (AdsRewarded.cpp) ----------------------------------------------------
  void ShowRewardedAd();
  void ShowRewardedAd_Admob();
  void LoadRewardedAd_Admob();
  eng::Routine LoadAdmobReward();
  void RequestRewardedAds_Max();
  void LoadRewardedAd_Max();
  void userEarnedReward();
  eng::Routine NoAd();

  // --- what the debugging overlay and scripts read -----------------------------------------
  bool bannerLoaded() const { return !BannerNotLoaded; }
  bool mrecLoaded() const { return !MRECNotLoaded; }
  bool interstitialRequested() const { return InterstitalRequest_Insession; }
  bool rewardedRequested() const { return IsReward_InSession; }
  bool appSwitchAllowed() const { return isOpenAdAllow; }
  // How many payouts the networks reported in this run.
  int payouts() const { return payouts_; }

  static void reflect(eng::TypeBuilder<AdsManager>& t);

 private:
  // Both initialisation handlers.
  void OnAdmobInitialized();
  void OnMaxSdkInitialized();
  // The launch app-open step of the direct initialisation.
  void launchAppOpen_Admob();
  void RemoveAd();
  void OnAdRevenuePaidEvent(const std::string& adUnitId, const sdk::MediationAdInfo& impressionData);
  void subscribeRevenue(sdk::AdFormat format);

  // Banner events (mediation).
  void OnBannerAdLoadedEvent(const std::string& adUnitId, const sdk::MediationAdInfo& info);
  void OnBannerAdFailedEvent(const std::string& adUnitId, const sdk::MediationError& error);
  void OnMRecAdLoadedEvent(const std::string& adUnitId, const sdk::MediationAdInfo& info);
  void OnMRecAdFailedEvent(const std::string& adUnitId, const sdk::MediationError& error);
  // Interstitial events (mediation), then the direct ad's handlers.
  void OnInterstitialLoadedEvent(const std::string& adUnitId, const sdk::MediationAdInfo& info);
  void OnInterstitialFailedEvent(const std::string& adUnitId, const sdk::MediationError& error);
  void OnInterstitialDisplayEvent(const std::string& adUnitId, const sdk::MediationAdInfo& info);
  void OnInterstitialDismissedEvent(const std::string& adUnitId, const sdk::MediationAdInfo& info);
  void RegisterEventHandlers(const InterstitialAd& ad);
  bool mediationInterstitialReady() const;
  eng::Routine interstitialWithNotice(int Index, int AdPlacement, bool timed);
  // The banner restore after an untimed request.
  void restoreBanners(int Index, int AdPlacement);
  // App-open events.
  void OnAppOpenDismissedEvent(const std::string& adUnitId, const sdk::MediationAdInfo& info);
  void RegisterEventHandlers(const AppOpenAd& ad);
  void loadAppOpenSlot(int slot, bool showWhenLoaded);
  // Rewarded events.
  void OnRewardedAdLoadedEvent(const std::string& adUnitId, const sdk::MediationAdInfo& info);
  void OnRewardedAdFailedEvent(const std::string& adUnitId, const sdk::MediationError& error);
  void OnRewardedAdDisplayEvent(const std::string& adUnitId, const sdk::MediationAdInfo& info);
  void OnRewardedAdDismissedEvent(const std::string& adUnitId, const sdk::MediationAdInfo& info);
  void OnRewardedAdReceivedRewardEvent(const std::string& adUnitId, const sdk::MediationReward& reward,
                                       const sdk::MediationAdInfo& info);
  void RegisterEventHandlers(const RewardedAd& ad);

  // Loads on the mediation network, setting the format up first when it never was (a format
  // moved there by settings that arrived after initialisation).
  void requestInterstitial_Max();
  void requestRewarded_Max();

  // A handler that runs only while this manager still exists.
  template <typename F>
  auto whileAlive(F f);

  std::weak_ptr<sdk::DirectFullScreenAd> rewardedOnScreen_;  // the direct video last shown
  bool directInitHandled_ = false;
  bool mediationInitHandled_ = false;
  bool mediationInitSubscribed_ = false;
  bool mediationInterstitialsSetUp_ = false;
  bool mediationRewardedSetUp_ = false;
  bool appOpenSubscribed_ = false;
  std::string unknownNextAdReported_;
  int payouts_ = 0;
};

template <typename F>
auto AdsManager::whileAlive(F f) {
  return [self = eng::Ref<AdsManager>(this), f](const auto&... args) {
    if (AdsManager* m = self.get()) (m->*f)(args...);
  };
}
