// The ads manager's reflection table: every field by its name (the SDK objects as whether one
// is held), and the operations that scenes, scripts and the console call.
#include "ads/AdDebugger.h"
#include "ads/AdsManager.h"

// Binds text names to the ads manager's state and methods, so code holding only a string can read
// a value or run an operation on it. The type is registered here, and reflect fills the builder it
// is given in one pass: plain fields, then the SDK handles as booleans, then the remaining fields,
// then the operations. The names are string literals, separate from the C++ identifiers: renaming
// a member in code leaves its text name as it was, and changing the text breaks whoever looks it
// up.
ENG_REGISTER_TYPE(AdsManager);

// As a static member, reflect may take the addresses of private members such as alpha,
// levelWiseIndex and RemoveAd, which other classes cannot name. It needs no manager to exist,
// since it handles member pointers and the addresses of statics, not an object's values.
void AdsManager::reflect(eng::TypeBuilder<AdsManager>& t) {
  using M = AdsManager;
  // The member's type is deduced, so one helper serves both the banner views and the full-screen
  // ads, which are shared pointers to different classes. Capturing t by reference is enough
  // because held is called only inside reflect.
  auto held = [&t](const char* name, auto M::*member) {
    // The getter copies the member pointer, because it can run long after held has returned and
    // its parameter is gone. Only a bool leaves the table, so a reader can neither replace the SDK
    // object nor extend its life.
    t.template readOnly<bool>(name, [member](const M& m) { return m.*member != nullptr; });
  };
  // The address of the static Ref is passed, not the manager it points to now, as created()
  // assigns Instance only at run time.
  t.instance(&Instance)
      .field("isTestAds", &M::isTestAds)
      .field("MaxSdkKey", &M::MaxSdkKey)
      .field("InterstitialAdUnitId", &M::InterstitialAdUnitId)
      .field("RewardedAdUnitId", &M::RewardedAdUnitId)
      .field("AppOpenAdUnitId", &M::AppOpenAdUnitId)
      .field("BannerAdUnitId", &M::BannerAdUnitId)
      .field("MRecAdUnitId", &M::MRecAdUnitId)
      .field("BannerNotLoaded", &M::BannerNotLoaded)
      .field("MRECNotLoaded", &M::MRECNotLoaded)
      .field("privacy_Policy", &M::privacy_Policy)
      .staticField("IsInitialize", &IsInitialize)
      .field("alpha", &M::alpha)
      .field("admob_AppID", &M::admob_AppID)
      .field("admob_BannerID", &M::admob_BannerID)
      .field("admob_LargeBannerID", &M::admob_LargeBannerID)
      .field("admob_InterID", &M::admob_InterID)
      .field("admob_AppOpenID", &M::admob_AppOpenID)
      .field("admob_RewardedID", &M::admob_RewardedID);
  held("smallBannerView", &M::smallBannerView);
  held("largeBannerView", &M::largeBannerView);
  held("interstitial", &M::interstitial);
  held("appOpen", &M::appOpen);
  held("appOpen2", &M::appOpen2);
  // True means a pointer is held, not that a video is still unshown. After ShowRewardedAd_Admob
  // the shown ad keeps this true until the reload, 2 s of game time later, resets it; it then
  // stays false until a load succeeds.
  held("rewardedAd", &M::rewardedAd);
  // The chain restarts on t because held returns nothing to chain on. Names are case-sensitive by
  // necessity: show2xPanel takes a level number and hides the panel for any setting but "1", while
  // Show2xPanel takes none and leaves the panel alone unless the setting is "0" or "1".
  t.field("InterstitalRequest_Insession", &M::InterstitalRequest_Insession)
      .staticField("rewardType", &rewardType)
      .field("AdMightAppear", &M::AdMightAppear)
      .field("Reward2xPanel", &M::Reward2xPanel)
      .field("removeAdPanel_GamePlay", &M::removeAdPanel_GamePlay)
      .field("removeAdPanel_MainMenu", &M::removeAdPanel_MainMenu)
      .field("unlockallPanel", &M::unlockallPanel)
      .field("dailyrewardspanel", &M::dailyrewardspanel)
      .field("dailyspinpanel", &M::dailyspinpanel)
      .field("removeAdText", &M::removeAdText)
      .field("removeAdText1", &M::removeAdText1)
      .field("showTime", &M::showTime)
      .field("Nextadcheck", &M::Nextadcheck)
      .field("adnotAvailible", &M::adnotAvailible)
      .field("noAppOpen", &M::noAppOpen)
      .field("adDelay", &M::adDelay)
      .field("levelWiseOpenAdIndex", &M::levelWiseOpenAdIndex)
      .field("isOpenAdAllow", &M::isOpenAdAllow)
      .field("levelWiseIndex", &M::levelWiseIndex)
      .field("winloseIndex", &M::winloseIndex)
      .field("IsReward_InSession", &M::IsReward_InSession)
      .field("testBannerID", &M::testBannerID)
      .field("testInterID", &M::testInterID)
      .field("testAppOpenID", &M::testAppOpenID)
      .field("testRewardedID", &M::testRewardedID)
      .field("adPlatformName", &M::adPlatformName)
      .field("debugger", &M::debugger)
      .readOnly<int>("payouts", [](const M& m) { return m.payouts(); })
      // set-up and panels
      .op("Initailize_Ad", &M::Initailize_Ad)
      .op("check_Iitializaton", &M::check_Iitializaton)
      .op("InitializeAd", &M::InitializeAd)
      .op("show2xPanel", &M::show2xPanel)
      .op("Show2xPanel", &M::Show2xPanel)
      .op("Get2xPanelReward", &M::Get2xPanelReward)
      .op("showRemoveAdPanelGameplay", &M::showRemoveAdPanelGameplay)
      .op("showRemoveAdPanelmainmenu", &M::showRemoveAdPanelmainmenu)
      .op("ShowDailyReward", &M::ShowDailyReward)
      .op("Dailyrewards_back", &M::Dailyrewards_back)
      .op("ShowDailySpin", &M::ShowDailySpin)
      .op("ShowUnlockAll", &M::ShowUnlockAll)
      .op("privacyPolicy", &M::privacyPolicy)
      .op("testDebugger", &M::testDebugger)
      .op("Enable_removeAd", &M::Enable_removeAd)
      .op("_removeAd", &M::_removeAd)
      .op("RemoveAd", &M::RemoveAd)
      // banners
      .op("ShowSmallBanner", &M::ShowSmallBanner)
      .op("HideSmallBanner", &M::HideSmallBanner)
      .op("ShowLargeBanner", &M::ShowLargeBanner)
      .op("HideLargeBanner", &M::HideLargeBanner)
      .op("ShowSmallBanner_Admob", &M::ShowSmallBanner_Admob)
      .op("ShowLargeBanner_Admob", &M::ShowLargeBanner_Admob)
      .op("HideSmallBanner_Admob", &M::HideSmallBanner_Admob)
      .op("HideLargeBanner_Admob", &M::HideLargeBanner_Admob)
      .op("InitializeBannerAds", &M::InitializeBannerAds)
      .op("InitializeMRecAds", &M::InitializeMRecAds)
      .op("RequestBanner_Admob", &M::RequestBanner_Admob)
      .op("RequestLargeBanner_Admob", &M::RequestLargeBanner_Admob)
      // interstitials
      .op("showInterstitialAd", &M::showInterstitialAd)
      .op("showInterstitialAd_WithTimer", &M::showInterstitialAd_WithTimer)
      .op("ShowInterstitial", &M::ShowInterstitial)
      .op("ShowInterstitial_withTimer", &M::ShowInterstitial_withTimer)
      .op("ShowInterstitial_withTimer_AtSwitch", &M::ShowInterstitial_withTimer_AtSwitch)
      .op("ShowInterstitial_AtSwitch", &M::ShowInterstitial_AtSwitch)
      .op("ShowInterstitial_withTimer_Admob_AtSwitch", &M::ShowInterstitial_withTimer_Admob_AtSwitch)
      .op("ShowInterstitial_Admob_AtSwitch", &M::ShowInterstitial_Admob_AtSwitch)
      .op("ResetTime", &M::ResetTime)
      .op("AllowAppswitch", &M::AllowAppswitch)
      .op("InitializeInterstitialAds_Max", &M::InitializeInterstitialAds_Max)
      .op("LoadInterstitial_Max", &M::LoadInterstitial_Max)
      .op("LoadInterstitialAd_Admob", &M::LoadInterstitialAd_Admob)
      .op("loadInter_Admob", &M::loadInter_Admob)
      .op("OnNextLoading", &M::OnNextLoading)
      // app-open
      .op("ShowAppOpenAd", &M::ShowAppOpenAd)
      .op("ShowAppOpen", &M::ShowAppOpen)
      .op("LoadShowAppOpenAd_Admob", &M::LoadShowAppOpenAd_Admob)
      .op("LoadShowAppOpenAd2_Admob", &M::LoadShowAppOpenAd2_Admob)
      .op("LoadAppOpenAd_Admob", &M::LoadAppOpenAd_Admob)
      .op("ShowAppOpenAd_Admob", &M::ShowAppOpenAd_Admob)
      .op("ShowAppOpenAd2_Admob", &M::ShowAppOpenAd2_Admob)
      .op("Loadadmobappopen", &M::Loadadmobappopen)
      .op("RequestAppOpenAd_Max", &M::RequestAppOpenAd_Max)
      .op("LoadAppOpenAd", &M::LoadAppOpenAd)
      // rewarded
      .op("ShowRewardedAd", &M::ShowRewardedAd)
      .op("ShowRewardedAd_Admob", &M::ShowRewardedAd_Admob)
      .op("LoadRewardedAd_Admob", &M::LoadRewardedAd_Admob)
      .op("LoadAdmobReward", &M::LoadAdmobReward)
      .op("RequestRewardedAds_Max", &M::RequestRewardedAds_Max)
      .op("LoadRewardedAd_Max", &M::LoadRewardedAd_Max)
      .op("userEarnedReward", &M::userEarnedReward)
      .op("NoAd", &M::NoAd);
}
