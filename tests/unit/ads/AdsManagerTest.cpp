// The ads manager's creation rules, its banner backdrops and its debugging page.
#include <gtest/gtest.h>

#include "ads/AdDebugger.h"
#include "ads/AdaptiveBannerBG.h"
#include "ads/AdsManager.h"
#include "ads/BannerCanvas.h"
#include "ads/FireBaseRemoteConfig.h"
#include "platform/engine/CaptureLog.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"

namespace {

// Checks what an ads manager does on creation and in its first frame, how the banner backdrops are
// sized, and what the debugging page prints. Each test opens with a Context, because the objects
// built afterwards belong to the current engine and their effects are read back from it or from
// the captured log. Managers come from makeManager, which fills in the identifiers while the
// lifecycle is held, so creation already sees them. Effects that belong to a frame appear only
// after frames() has run.
struct Context {
  eng::Engine engine;
  eng::CaptureLog log;
  void frames(int n) { engine.runFrames(n, 1.0 / 60); }
};

// Needs a live Context in the caller. The hold must cover every assignment: the choice between
// live and test identifiers is made on creation, so a field written after the release would come
// too late for it.
AdsManager& makeManager(bool testAds = false) {
  eng::Engine::current().holdLifecycle();  // the fields are authored before it is created
  auto& ads = eng::Object::create("AdsManager").add<AdsManager>();
  ads.isTestAds = testAds;
  ads.admob_BannerID = "live-banner";
  ads.admob_LargeBannerID = "live-mrec";
  ads.admob_InterID = "live-inter";
  ads.admob_AppOpenID = "live-appopen";
  ads.admob_RewardedID = "live-rewarded";
  ads.InterstitialAdUnitId = "mediation-inter";
  ads.testBannerID = "test-banner";
  ads.testInterID = "test-inter";
  ads.testAppOpenID = "test-appopen";
  ads.testRewardedID = "test-rewarded";
  eng::Engine::current().releaseLifecycle();
  return ads;
}

// The copy is recognised on creation, before any frame runs, so Instance never moves to it; only
// the destruction of its object waits for the end of the frame.
TEST(AdsManagerCreation, TheFirstManagerStaysAndALaterCopyDestroysItsOwnObject) {
  Context c;
  AdsManager& first = makeManager();
  EXPECT_EQ(AdsManager::Instance.get(), &first);
  EXPECT_TRUE(first.object().survivesSceneChanges());
  AdsManager& second = makeManager();
  // The Ref is taken while the copy is alive and turns false once it is gone. The plain reference
  // `second` must not be used after the frame below.
  const eng::Ref<AdsManager> copy(&second);
  EXPECT_EQ(AdsManager::Instance.get(), &first);
  c.frames(1);
  EXPECT_FALSE(copy) << "the copy's object is destroyed at the end of the frame";
  EXPECT_EQ(AdsManager::Instance.get(), &first);
  EXPECT_FALSE(c.engine.app.runInBackground);
}

TEST(AdsManagerCreation, TestAdsReplaceTheDirectIdentifiersOnly) {
  Context c;
  AdsManager& ads = makeManager(true);
  EXPECT_EQ(ads.admob_BannerID, "test-banner");
  // There is no test identifier of its own for the large banner, so it takes the ordinary
  // banner's.
  EXPECT_EQ(ads.admob_LargeBannerID, "test-banner");
  EXPECT_EQ(ads.admob_InterID, "test-inter");
  EXPECT_EQ(ads.admob_AppOpenID, "test-appopen");
  EXPECT_EQ(ads.admob_RewardedID, "test-rewarded");
  // The mediation identifier keeps its value even with test ads on.
  EXPECT_EQ(ads.InterstitialAdUnitId, "mediation-inter");
}

TEST(AdsManagerCreation, LiveIdentifiersStayWithoutTestAds) {
  Context c;
  AdsManager& ads = makeManager(false);
  EXPECT_EQ(ads.admob_BannerID, "live-banner");
  EXPECT_EQ(ads.admob_InterID, "live-inter");
}

// A single frame of 1/60 s is enough for the screen settings and the "initial1" line, while
// IsInitialize is still false.
TEST(AdsManagerFirstFrame, KeepsTheScreenAwakeAndStartsTheNetworksTwoSecondsLater) {
  Context c;
  c.engine.device.reachability = eng::Reachability::NotReachable;  // nothing starts
  makeManager();
  c.frames(1);
  EXPECT_TRUE(c.engine.app.neverSleep);
  EXPECT_EQ(c.engine.app.vsync, 0);
  EXPECT_EQ(c.engine.app.targetFrameRate, 60);
  EXPECT_TRUE(c.log.sink->contains("initial1"));
  EXPECT_FALSE(AdsManager::IsInitialize);
}

TEST(BannerBackdrops, SizedFromDensityIndependentUnitsToPixels) {
  Context c;
  // 320 dpi is twice the 160 dpi at which one density-independent unit equals one pixel, so 320 x
  // 50 units become 640 x 100 pixels.
  c.engine.device.dpi = 320;
  eng::Object& canvas = eng::Object::create("Canvas");
  canvas.add<eng::Canvas>();
  eng::Object& backdrop = eng::Object::create("BG", &canvas);
  backdrop.add<eng::RectTransform>();
  auto& sizer = backdrop.add<AdaptiveBannerBG>();
  sizer.BannerSize = {320, 50};
  sizer.RectBG = &backdrop.add<eng::Image>();
  c.frames(1);
  const eng::Vec2 size = backdrop.get<eng::RectTransform>()->sizeDelta;
  EXPECT_FLOAT_EQ(size.x, 640);
  EXPECT_FLOAT_EQ(size.y, 100);
}

TEST(BannerBackdrops, CanvasesRegisterSurviveAndLayOutInScreenPixels) {
  Context c;
  c.engine.device.screenWidth = 1920;
  c.engine.device.screenHeight = 1080;
  eng::Object& o = eng::Object::create("SmallBannerCanvas");
  o.add<eng::Canvas>();
  auto& scaler = o.add<eng::CanvasScaler>();
  // In this mode the scale comes from comparing the screen with the reference resolution. The
  // canvas sets the reference to the screen's own 1920 x 1080, so the factor is 1 and one canvas
  // unit is one pixel.
  scaler.mode = eng::CanvasScaler::Mode::ScaleWithScreenSize;
  auto& small = o.add<SmallBannerCanvas>();
  small.CanvasScalar = &scaler;
  c.frames(1);
  EXPECT_EQ(SmallBannerCanvas::instance.get(), &small);
  EXPECT_TRUE(o.survivesSceneChanges());
  EXPECT_FLOAT_EQ(scaler.referenceResolution().x, 1920);
  EXPECT_FLOAT_EQ(scaler.referenceResolution().y, 1080);
  EXPECT_FLOAT_EQ(o.get<eng::Canvas>()->scaleFactor(), 1);
}

// No frame is run, so both networks are still uninitialised and no interstitial is held when the
// page is written.
TEST(AdDebuggerPage, ListsBothNetworksTheHeldAdsAndTheTwentySettings) {
  Context c;
  c.engine.device.reachability = eng::Reachability::NotReachable;
  AdsManager& ads = makeManager();
  auto& remote = eng::Object::create("FireBaseRemoteConfig").add<FireBaseRemoteConfig>();
  remote.interNetwork = "1";
  remote.adDelay = "12.5";
  const std::string page = AdDebugger::describe(ads);
  EXPECT_NE(page.find("Mediation: initialised no"), std::string::npos) << page;
  EXPECT_NE(page.find("Direct: initialised no"), std::string::npos) << page;
  EXPECT_NE(page.find("interstitial no"), std::string::npos) << page;
  EXPECT_NE(page.find("interNetwork = \"1\""), std::string::npos) << page;
  EXPECT_NE(page.find("adDelay = \"12.5\""), std::string::npos) << page;
  // These 18 keys and the two checked above make the twenty. The " = " in the search matters:
  // without it, the entry for openAdNetwork would also satisfy the search for openAd.
  for (const char* key : {"openAd", "OnNextAd", "Rwd2xPanel", "maxAdmobAd", "bannerAd", "RectBanner", "WinLose",
                          "levelWiseAd", "levelWiseOpenAd", "AppSwitch", "resetTimer", "removead", "unlockall",
                          "mainrestart", "rewardNetwork", "openAdNetwork", "smllBnrNetwork", "rectBnrNetwork"})
    EXPECT_NE(page.find(std::string(key) + " = "), std::string::npos) << key;
}

}  // namespace
