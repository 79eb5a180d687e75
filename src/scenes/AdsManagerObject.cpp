#include "scenes/AdsManagerObject.h"

#include <string>

#include "ads/AdDebugger.h"
#include "ads/AdaptiveBannerBG.h"
#include "ads/AdsManager.h"
#include "ads/BannerCanvas.h"
#include "ads/NoticePlacement.h"
#include "platform/engine/Settings.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasScaler.h"
#include "platform/engine/ui/RectTransform.h"
#include "scenes/RewardPanels.h"
#include "scenes/UiKit.h"

namespace scenes {

namespace {

using eng::Color;
using eng::Object;
using eng::Vec2;

constexpr int kAdsSortingOrder = 50;      // over every scene's own interface
constexpr int kBackdropSortingOrder = -5;  // under it: the ad views draw over the game anyway
constexpr Color kBackdrop{0, 0, 0, 0};  // authored clear: a designer may tint it

// Identifiers and addresses are data of the settings document.
void configure(AdsManager& ads) {
  const eng::Settings& s = eng::Settings::shared();
  ads.isTestAds = s.flag("ads.isTestAds", false);
  ads.MaxSdkKey = s.text("ads.mediation.sdkKey");
  ads.adPlatformName = s.text("ads.mediation.platformName");
  ads.InterstitialAdUnitId = s.text("ads.mediation.interstitial");
  ads.RewardedAdUnitId = s.text("ads.mediation.rewarded");
  ads.AppOpenAdUnitId = s.text("ads.mediation.appOpen");
  ads.BannerAdUnitId = s.text("ads.mediation.banner");
  ads.MRecAdUnitId = s.text("ads.mediation.mrec");
  ads.admob_AppID = s.text("ads.direct.appId");
  ads.admob_BannerID = s.text("ads.direct.banner");
  ads.admob_LargeBannerID = s.text("ads.direct.mrec");
  ads.admob_InterID = s.text("ads.direct.interstitial");
  ads.admob_AppOpenID = s.text("ads.direct.appOpen");
  ads.admob_RewardedID = s.text("ads.direct.rewarded");
  ads.testBannerID = s.text("ads.directTest.banner");
  ads.testInterID = s.text("ads.directTest.interstitial");
  ads.testAppOpenID = s.text("ads.directTest.appOpen");
  ads.testRewardedID = s.text("ads.directTest.rewarded");
  ads.privacy_Policy = s.text("addresses.privacyPolicy");
  ads.showTime = 0;  // the first timed interstitial may show at once
}

Object& label(Object& parent, const std::string& name, Vec2 centre, Vec2 size, const std::string& text, int fontSize) {
  Object& o = kit::element(parent, name, centre, size);
  kit::write(o, text, fontSize);
  return o;
}

// A panel on the kit's card with its title, hidden until the manager shows it.
Object& framedPanel(Object& parent, const std::string& name, Vec2 size, const std::string& title,
                    int titleSize = kit::kTitleFontSize) {
  Object& o = kit::element(parent, name, {0, 0}, size);
  kit::card(o, size);
  kit::cardTitle(o, title, size, titleSize);
  o.setActive(false);
  return o;
}

eng::Button& action(Object& parent, const std::string& name, Vec2 centre, const std::string& caption, AdsManager& ads,
                    const std::string& operation) {
  eng::Button& b = kit::button(parent, name, centre, {260, 64}, caption, kit::kAction);
  b.onClick.bind(ads.object(), "AdsManager", operation);
  return b;
}

// A close control that hides its panel; the keys work the panel while it shows, Escape closes it.
void closeButton(Object& panel, Vec2 centre) {
  eng::Button& b = kit::button(panel, "Close", centre, {64, 64}, "X", kit::kQuiet);
  b.onClick.addListener([target = eng::Ref<Object>(&panel)] {
    if (Object* p = target.get()) p->setActive(false);
  });
  kit::cancelWith(panel, b);
}

void buildNotices(Object& root, AdsManager& ads) {
  // A strip that announces the ad; the ad itself covers the screen a moment later. It shows
  // over the screen the player is using, so it keeps clear of its buttons: along the top edge,
  // else the bottom one, else the middle.
  Object& notice = kit::element(root, "AdMightAppear", {0, 300}, {560, 84});
  kit::paint(notice, kit::kShade, false).sprite = "rounded";
  label(notice, "Text", {0, 0}, {520, 70}, "Ad might appear", 40);
  notice.add<NoticePlacement>().places = {{0, 300}, {0, -300}, {0, 0}};
  notice.setActive(false);
  ads.AdMightAppear = &notice;

  Object& none = kit::element(root, "adnotAvailible", {0, -200}, {620, 90});
  kit::paint(none, kit::kCard, false).sprite = "rounded";
  label(none, "Text", {0, 0}, {600, 80}, "No video available right now", 30);
  none.setActive(false);
  ads.adnotAvailible = &none;
}

void buildOffers(Object& root, AdsManager& ads) {
  // Right of the clear panel's card (its bus offer stands left of it).
  Object& bonus = framedPanel(root, "Reward2xPanel", {kit::kSideWidth, 300}, "BONUS REWARD", 26);
  bonus.get<eng::RectTransform>()->anchoredPosition = {kit::besideCard(kit::kFlankedCardSize.x, kit::kSideWidth, 1), 40};
  rewardsui::buildBonusChoice(bonus);
  ads.Reward2xPanel = &bonus;

  auto removeAdsPanel = [&](const std::string& name, eng::Ref<eng::Object>& panelField, eng::Ref<eng::Text>& textField) {
    Object& panel = framedPanel(root, name, {560, 340}, "REMOVE ADS");
    textField = &kit::write(kit::element(panel, "Progress", {0, 30}, {400, 60}), "0 / 10", 34);
    action(panel, "RemoveAds", {0, -100}, "REMOVE ADS", ads, "RemoveAd");
    closeButton(panel, {240, 130});
    panelField = &panel;
  };
  removeAdsPanel("removeAdPanel_GamePlay", ads.removeAdPanel_GamePlay, ads.removeAdText);
  removeAdsPanel("removeAdPanel_MainMenu", ads.removeAdPanel_MainMenu, ads.removeAdText1);

  Object& unlockAll = framedPanel(root, "unlockallPanel", {600, 360}, "UNLOCK EVERYTHING");
  closeButton(unlockAll, {260, 140});
  ads.unlockallPanel = &unlockAll;
}

// The daily rewards screen and the fortune wheel, with the components they read, live with
// the manager so they survive scene changes like it.
void buildRewardPanels(Object& root, AdsManager& ads) {
  sdk::DailyRewards& daily = rewardsui::buildRewardsComponents(&root);
  Object& screen = rewardsui::buildDailyRewardsPanel(root, daily);
  screen.name = "dailyrewardspanel";
  eng::Button& back = action(screen, "Back", {-560, 315}, "BACK", ads, "Dailyrewards_back");
  back.object().get<eng::RectTransform>()->sizeDelta = {130, 60};
  kit::cancelWith(screen, back);
  ads.dailyrewardspanel = &screen;

  Object& wheel = rewardsui::buildFortuneWheelPanel(root);
  wheel.name = "dailyspinpanel";
  wheel.setLocalScale({0, 0, 0});  // shown and hidden by its scale
  ads.dailyspinpanel = &wheel;
}

void buildDebugger(Object& root, AdsManager& ads) {
  Object& overlay = kit::stretched(root, "AdDebugger");
  kit::paint(overlay, kit::kBackdrop);
  label(overlay, "Title", {0, 310}, {900, 60}, "Ad debugger", 34);
  Object& page = kit::element(overlay, "Page", {0, -20}, {1180, 560});
  auto& debugger = overlay.add<AdDebugger>();
  debugger.page = &kit::write(page, "", 18, eng::Text::Align::UpperLeft);
  eng::Button& close = kit::button(overlay, "Close", {580, 320}, {64, 64}, "X", kit::kQuiet);
  close.onClick.bind(overlay, "AdDebugger", "Close");
  kit::cancelWith(overlay, close);
  overlay.setActive(false);
  ads.debugger = &debugger;
}

// A persistent canvas in screen pixels with a clear backdrop at `corner`, sized from
// density-independent units.
template <typename CanvasBehaviour>
void backdropCanvas(const std::string& name, const std::string& backdropName, Vec2 corner, Vec2 dpSize,
                    eng::Ref<eng::Object> CanvasBehaviour::*backdropField) {
  Object& canvas = Object::create(name);
  canvas.add<eng::Canvas>().sortingOrder = kBackdropSortingOrder;
  auto& scaler = canvas.add<eng::CanvasScaler>();
  scaler.mode = eng::CanvasScaler::Mode::ScaleWithScreenSize;
  auto& behaviour = canvas.add<CanvasBehaviour>();
  behaviour.CanvasScalar = &scaler;

  Object& backdrop = Object::create(backdropName, &canvas);
  auto& rect = backdrop.add<eng::RectTransform>();
  rect.anchorMin = rect.anchorMax = rect.pivot = corner;
  rect.sizeDelta = dpSize;
  auto& sizer = backdrop.add<AdaptiveBannerBG>();
  sizer.BannerSize = dpSize;
  sizer.RectBG = &kit::paint(backdrop, kBackdrop, false);
  behaviour.*backdropField = &backdrop;
}

}  // namespace

Object& buildAdsManager() {
  // The canvases persist with the first manager; later scenes' copies would pile up.
  if (!AdsManager::Instance) {
    backdropCanvas<SmallBannerCanvas>("SmallBannerCanvas", "SmallBannerBG", {1, 1}, {468, 70},
                                      &SmallBannerCanvas::SmallBannerBG);
    backdropCanvas<LargeBannerCanvas>("LargeBannerCanvas", "LargeBannerBG", {1, 0}, {300, 250},
                                      &LargeBannerCanvas::LargeBannerBG);
  }
  Object& root = kit::screenCanvas("AdsManager", kAdsSortingOrder);
  auto& ads = root.add<AdsManager>();
  configure(ads);
  buildNotices(root, ads);
  buildOffers(root, ads);
  buildRewardPanels(root, ads);
  buildDebugger(root, ads);
  return root;
}

}  // namespace scenes
