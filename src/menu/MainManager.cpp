/*
 * Drives the main menu's panels, control scheme, outside links and quitting. The first frame runs
 * one entry routine that builds the starting state from stored preferences, static flags and a
 * flag kept by the ads manager; after that the operations listed in reflect do the work. Panel
 * operations mostly follow one pattern: hide the sibling panels, show the target, play a click,
 * report the screen, then ask for an ad or banner. The garage operations keep two back flags that
 * CloseStore reads to choose where to return. Ads, sound, reporting and garage objects are looked
 * up and tested at each use, so the menu still runs in a scene that lacks them.
 */
#include "menu/MainManager.h"

#include "ads/AdsManager.h"
#include "menu/GarageManager.h"
#include "menu/MenuRefs.h"
#include "menu/SoundManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/physics/MobileControls.h"
#include "services/UTMCrossPromotionManager.h"
#include "services/VersionCode.h"
#include "state/PrefKeys.h"

using menu::setShown;

namespace {

constexpr float kGarageFar = 500;   // the garage's 3D set in view
constexpr float kNoGarageFar = 1;   // nothing of it drawn
constexpr float kMenuFar = 1000;
// Set once in menuEntry and not put back here, so a scene that wants another rate has to set its
// own.
constexpr int kMenuFrameRate = 30;

// Looks the manager up on each call instead of keeping a pointer; the result may be null, so
// callers test it before use.
AdsManager* ads() { return AdsManager::Instance.get(); }

// The ads manager's timed interstitial, started on the manager (it outlives the menu).
void timedInterstitial() {
  if (AdsManager* a = ads()) a->showInterstitialAd_WithTimer(1);
}

// Hides the large banner before asking for the small one, so panels that raised a large banner can
// hand the space back in one call.
void smallBannerOnly() {
  if (AdsManager* a = ads()) {
    a->HideLargeBanner();
    a->ShowSmallBanner(1);
  }
}

// The index is passed straight through: settings and quit ask for 2, CloseStore asks for 1.
void largeBanner(int index) {
  if (AdsManager* a = ads()) a->ShowLargeBanner(index);
}

void hideLargeBanner() {
  if (AdsManager* a = ads()) a->HideLargeBanner();
}

// Takes a callable so that callers pick the screen event with a small lambda; with no VersionCode
// object the lambda does not run and the report is dropped silently.
template <typename F>
void report(F event) {
  if (VersionCode* v = VersionCode::instance.get()) event(*v);
}

// A panel the operation needs: "<name> is Null" and nothing else when the scene left it empty.
eng::Object* requiredPanel(const eng::Ref<eng::Object>& panel, const char* name) {
  if (eng::Object* o = panel.get()) return o;
  eng::Log::print(std::string(name) + " is Null");
  return nullptr;
}

}  // namespace

// Points the static reference at this menu, so the menu created last is the one other code
// reaches.
void MainManager::created() { instance = this; }

void MainManager::firstFrame() { menuEntry(); }

// Order matters here. The stored state is applied first, the start-up panels are closed before
// MainPanel opens, and the jump to the garage comes after MainPanel is shown because it has to
// hide it again.
void MainManager::menuEntry() {
  CheckBtns();
  // The static flag limits this to the first entry of a run. It follows CheckBtns, which shrinks
  // allBtn to scale 0 when everything is owned, so activating the button here still leaves it
  // invisible in that case.
  if (!isPanelShowed) {
    setShown(allBtn, true);
    isPanelShowed = true;
  }
  // Makes the main panel the place CloseStore returns to until the garage is opened.
  isMainMenuBack = true;
  (void)eng::prefs().getInt(keys::CurrentLevel, 1);
  // Builds the locks and the current-level marker from the stored counts, so the grid is already
  // set up when the level panel first opens.
  UnlockLevels();
  // A missing key reads as 1, so a fresh store shows the welcome screen. The 0 is written at once
  // rather than on closing, so the next entry skips the screen even if the player quits while it
  // is open.
  if (eng::prefs().getInt(keys::IsWelcome, 1) == 1) {
    setShown(WelcomeScreen, true);
    eng::prefs().setInt(keys::IsWelcome, 0);
  } else {
    setShown(WelcomeScreen, false);
  }
  eng::Engine& engine = eng::Engine::current();
  engine.app.targetFrameRate = kMenuFrameRate;
  RefreshCoinsText();
  // Takes down the loading cover that openGameplay puts up.
  setShown(MainMenuToLoading, false);
  // The time scale belongs to the engine, not to the scene, so a value left by a paused or slowed
  // scene would carry over into the menu.
  engine.setTimeScale(1);
  for (const auto& panel : FirstTimePanels) setShown(panel, false);
  if (TimeMode) TimeMode->setInteractable(true);
  // The highlight comes from the live control settings, not from the ControllerType preference, so
  // it shows the scheme currently in force.
  tintControlButtons(eng::MobileControls::settings().type() == eng::MobileControlType::SteeringWheel);
  setShown(MainPanel, true);
  if (AdsManager* a = ads()) {
    a->HideLargeBanner();
    a->ShowSmallBanner(1);
    // The routine comes from the ads manager but is started on this component, unlike the timed
    // interstitial, which the manager runs itself.
    startRoutine(a->showRemoveAdPanelmainmenu(), "showRemoveAdPanelmainmenu");
    // The after-level flow sent the player back here to pick another bus.
    if (a->Nextadcheck) {
      // Cleared as soon as it is read, so the garage opens once and the next entry stays on the
      // main panel.
      a->Nextadcheck = false;
      setShown(MainPanel, false);
      setShown(GaragePanel, true);
      // The size test keeps index 1 in range: with no vehicle or just one, this step is skipped
      // and the garage objects are still shown.
      if (GarageManager* g = GarageManager::instance.get(); g && g->Vehicles.size() > 1) setShown(g->Vehicles[1], true);
      setShown(garage, true);
      setShown(vehicles, true);
    }
  }
  report([](VersionCode& v) { v.MainMenu(); });
  setMainCameraFar(kMenuFar);
}

void MainManager::playAudio(int clip) const {
  if (SoundManager* sound = SoundManager::instance.get()) sound->PlayAudio(clip);
}

void MainManager::setMainCameraFar(float distance) {
  if (MainCamera) MainCamera->farClip = distance;
}

// --- panels ----------------------------------------------------------------------------------

void MainManager::ShowMainPanel(bool can) {
  // OpenLevel also calls this with false; a missing MainPanel then only logs its message and the
  // level still opens.
  eng::Object* panel = requiredPanel(MainPanel, "MainPanel");
  if (!panel) return;
  if (can) {
    playAudio(menu::kClipOpen);
    panel->setActive(true);
  } else {
    panel->setActive(false);
    playAudio(menu::kClipClose);
  }
}

// Either branch leaves exactly one of the two back flags true, which is what CloseStore relies on.
// The closing branch shows no other panel; BackFromGarage brings the main panel back.
void MainManager::ShowGaragePanel(bool can) {
  if (can) {
    isGarageBack = true;
    isMainMenuBack = false;
    setMainCameraFar(kGarageFar);
    setShown(MainPanel, false);
    setShown(GaragePanel, true);
    playAudio(menu::kClipOpen);
    report([](VersionCode& v) { v.Inventory(); });
  } else {
    setShown(GaragePanel, false);
    isGarageBack = false;
    isMainMenuBack = true;
    // Pulling the far plane in to 1 stops the 3D set from being drawn without deactivating its
    // objects, so the next opening only has to raise the distance to 500.
    setMainCameraFar(kNoGarageFar);
    if (GarageManager* g = GarageManager::instance.get()) g->SetDefaultVehicle();
  }
}

// The garage is closed first so that the flags and camera are reset before the main panel appears;
// the ad request comes last, when the panels are in their final state.
void MainManager::BackFromGarage() {
  ShowGaragePanel(false);
  setShown(MainPanel, true);
  timedInterstitial();
}

// Hides nothing itself, so the panel opens over whatever is showing; the way back deals with the
// panels underneath.
void MainManager::ShowModesPanel() {
  setShown(ModesPanel, true);
  report([](VersionCode& v) { v.ModeScreen(); });
  if (AdsManager* a = ads()) a->showInterstitialAd(1, 1);
}

// Goes back to the garage, not to the main panel. Using ShowGaragePanel(true) also sets the back
// flags, raises the far plane, plays the open clip and reports the screen again, as on a normal
// opening.
void MainManager::backFromModes() {
  setShown(ModesPanel, false);
  setShown(MainPanel, false);
  ShowGaragePanel(true);
  timedInterstitial();
}

void MainManager::ShowLevelsPanel(bool can) {
  eng::Object* panel = requiredPanel(LevelsPanel, "LevelsPanel");
  if (!panel) return;
  if (can) {
    playAudio(menu::kClipOpen);
    panel->setActive(true);
    report([](VersionCode& v) { v.LevelScreen(); });
    if (AdsManager* a = ads()) a->showInterstitialAd(1, 2);
  } else {
    panel->setActive(false);
    playAudio(menu::kClipClose);
  }
}

// Shows ModesPanel directly instead of calling ShowModesPanel, so stepping back neither repeats
// the screen report nor asks for that panel's own interstitial.
void MainManager::BackFromLevels() {
  setShown(LevelsPanel, false);
  setShown(ModesPanel, true);
  timedInterstitial();
}

void MainManager::ShowStorePanel(bool can) {
  eng::Object* panel = requiredPanel(StorePanel, "StorePanel");
  if (!panel) return;
  if (can) {
    // Settings and quit raise a large banner, and the store can replace either of them, so the
    // banner is swapped before those panels are hidden.
    smallBannerOnly();
    setShown(SettingsPanel, false);
    setShown(QuitPanel, false);
    setShown(MainPanel, false);
    panel->setActive(true);
    playAudio(menu::kClipOpen);
    report([](VersionCode& v) { v.Store(); });
  } else {
    // This branch returns to the main panel whatever the back flags say; CloseStore is the exit
    // that follows them.
    panel->setActive(false);
    setShown(MainPanel, true);
    playAudio(menu::kClipClose);
    timedInterstitial();
  }
}

void MainManager::CloseStore() {
  setShown(StorePanel, false);
  // The garage flag is tested first. For example, after ShowGaragePanel(true) the flags are true
  // and false, so GaragePanel returns; after BackFromGarage they are false and true, so MainPanel
  // does.
  if (isGarageBack) setShown(GaragePanel, true);
  else if (isMainMenuBack) setShown(MainPanel, true);
  if (menu::shown(SettingsPanel)) largeBanner(1);
  timedInterstitial();
}

void MainManager::ShowSettingsPanel(bool can) {
  eng::Object* panel = requiredPanel(SettingsPanel, "SettingsPanel");
  if (!panel) return;
  if (can) {
    report([](VersionCode& v) { v.Setting(); });
    setShown(MainPanel, false);
    panel->setActive(true);
    playAudio(menu::kClipOpen);
    largeBanner(2);
  } else {
    // Undoes what opening did: the main panel returns, and the small banner replaces large banner
    // 2 after the timed interstitial has been requested.
    panel->setActive(false);
    setShown(MainPanel, true);
    playAudio(menu::kClipClose);
    timedInterstitial();
    smallBannerOnly();
  }
}

// Only offers the choice; the application ends in QuitGame. Passing false is the way back to the
// menu and restores the small banner, as settings does.
void MainManager::ShowQuitPanel(bool can) {
  eng::Object* panel = requiredPanel(QuitPanel, "QuitPanel");
  if (!panel) return;
  if (can) {
    report([](VersionCode& v) { v.Exit(); });
    setShown(MainPanel, false);
    panel->setActive(true);
    playAudio(menu::kClipOpen);
    largeBanner(2);
  } else {
    playAudio(menu::kClipClose);
    panel->setActive(false);
    setShown(MainPanel, true);
    timedInterstitial();
    smallBannerOnly();
  }
}

// Acts as an overlay: the panel underneath, the sounds and the banners are left alone.
void MainManager::ShowNotEnoughCoinsPanel(bool can) {
  if (eng::Object* panel = requiredPanel(NotEnoughCoinsPanel, "NotEnoughCoinsPanel")) panel->setActive(can);
}

void MainManager::closeRateUs() {
  hideLargeBanner();
  setShown(RateUspanel, false);
  setShown(MainPanel, true);
}

// Ends in the same state as closeRateUs; only the order of the two panel switches differs.
void MainManager::closeRateUsSTAR() {
  hideLargeBanner();
  setShown(MainPanel, true);
  setShown(RateUspanel, false);
}

// --- control scheme --------------------------------------------------------------------------

namespace {
// The settings object takes an integer code in setType but returns the enum from type(), hence the
// casts.
constexpr int kSteeringWheelCode = static_cast<int>(eng::MobileControlType::SteeringWheel);
constexpr int kArrowsCode = static_cast<int>(eng::MobileControlType::TouchScreen);
}  // namespace

// The choice goes to two places: the preference keeps it in the store, and the live settings
// change the controls now. The preference has its own coding, 1 for the wheel and 0 for the
// arrows, separate from the enum codes.
void MainManager::steering() {
  eng::prefs().setInt(keys::ControllerType, 1);
  eng::MobileControls::settings().setType(kSteeringWheelCode);
  tintControlButtons(true);
}

void MainManager::arrows() {
  eng::prefs().setInt(keys::ControllerType, 0);
  eng::MobileControls::settings().setType(kArrowsCode);
  tintControlButtons(false);
}

// Sets both images on each call, so one choice cannot leave the other highlighted: true gives a
// green stering and a white arrow, false the reverse. GreenColor is a reflected field, so the
// shade can be set from outside the code.
void MainManager::tintControlButtons(bool steeringWheel) {
  constexpr eng::Color kWhite{1, 1, 1, 1};
  if (stering) stering->color = steeringWheel ? GreenColor : kWhite;
  if (arrow) arrow->color = steeringWheel ? kWhite : GreenColor;
}

// --- pages and quitting ----------------------------------------------------------------------

void MainManager::openAddress(const std::string& address) const { eng::Engine::current().app.openUrl(address); }

void MainManager::openOtherTitle(size_t index) const {
  // The index counts from 0 but the message counts from 1, to match the operation names. With
  // three ids, OtherTitle4 passes 3, which is not below 3, so title 4 is logged and nothing opens.
  if (index >= otherTitles.size()) {
    eng::Log::error("MainManager: no package id for other title " + std::to_string(index + 1));
    return;
  }
  UTMCrossPromotionManager* promotion = UTMCrossPromotionManager::instance.get();
  if (!promotion) {
    eng::Log::error("MainManager: no cross-promotion manager in this scene");
    return;
  }
  promotion->OpenLinkUTM(otherTitles[index]);
}

// Opens the same address as rateUsLink and leaves RateUspanel untouched.
void MainManager::showRateUsPanel() { openAddress(gameStoreAddress); }
void MainManager::rateUsLink() { openAddress(gameStoreAddress); }
void MainManager::MoreGames() { openAddress(publisherAddress); }
void MainManager::OpenPrivacyPolicy() { openAddress(privacyPolicyAddress); }
void MainManager::OtherTitle1() { openOtherTitle(0); }
void MainManager::OtherTitle2() { openOtherTitle(1); }
void MainManager::OtherTitle3() { openOtherTitle(2); }
void MainManager::OtherTitle4() { openOtherTitle(3); }

void MainManager::Debugger() {
  if (AdsManager* a = ads()) a->testDebugger();
}

void MainManager::QuitGame() {
  // Hides the sound controls before quitting; without a sound manager the quit still goes ahead.
  if (SoundManager* sound = SoundManager::instance.get()) setShown(sound->SoundAndMusicParent, false);
  eng::Engine::current().app.quit();
}

// --- reflection ------------------------------------------------------------------------------

ENG_REGISTER_TYPE(MainManager);

// The strings are the names by which fields and operations are found, so renaming one breaks data
// that uses it even though the code still compiles. Spelling matters: gold1 requests a video while
// _gold1 pays the coins, and unlockAllLevels requests a video while UnlockAllLevels writes the
// classic count directly.
void MainManager::reflect(eng::TypeBuilder<MainManager>& t) {
  t.instance(&instance)
      .staticField("levelIndex", &MainManager::levelIndex)
      .staticField("isPanelShowed", &MainManager::isPanelShowed)
      .field("MainPanel", &MainManager::MainPanel)
      .field("GaragePanel", &MainManager::GaragePanel)
      .field("StorePanel", &MainManager::StorePanel)
      .field("ModesPanel", &MainManager::ModesPanel)
      .field("LevelsPanel", &MainManager::LevelsPanel)
      .field("SettingsPanel", &MainManager::SettingsPanel)
      .field("QuitPanel", &MainManager::QuitPanel)
      .field("NotEnoughCoinsPanel", &MainManager::NotEnoughCoinsPanel)
      .field("RateUspanel", &MainManager::RateUspanel)
      .field("WelcomeScreen", &MainManager::WelcomeScreen)
      .field("MainMenuToLoading", &MainManager::MainMenuToLoading)
      .field("FirstTimePanels", &MainManager::FirstTimePanels)
      .field("garage", &MainManager::garage)
      .field("vehicles", &MainManager::vehicles)
      .field("lvlBtn", &MainManager::lvlBtn)
      .field("busBtn", &MainManager::busBtn)
      .field("adBtn", &MainManager::adBtn)
      .field("allBtn", &MainManager::allBtn)
      .field("coinsText", &MainManager::coinsText)
      .field("arrow", &MainManager::arrow)
      .field("stering", &MainManager::stering)
      .field("GreenColor", &MainManager::GreenColor)
      .field("TimeMode", &MainManager::TimeMode)
      .field("MainCamera", &MainManager::MainCamera)
      .field("isGarageBack", &MainManager::isGarageBack)
      .field("isMainMenuBack", &MainManager::isMainMenuBack)
      .field("LevelsLocks", &MainManager::LevelsLocks)
      .field("LevelsLocksMode2", &MainManager::LevelsLocksMode2)
      .field("ClassicLevelMode1", &MainManager::ClassicLevelMode1)
      .field("ClassicLevelMode2", &MainManager::ClassicLevelMode2)
      .field("Mode1Scroll", &MainManager::Mode1Scroll)
      .field("Mode2Scroll", &MainManager::Mode2Scroll)
      .field("ClassicScroll", &MainManager::ClassicScroll)
      .field("TimeScroll", &MainManager::TimeScroll)
      .field("watchVideoToUnlockClassic", &MainManager::watchVideoToUnlockClassic)
      .field("watchVideoToUnlocktimelevel", &MainManager::watchVideoToUnlocktimelevel)
      .field("classicScrollValue", &MainManager::classicScrollValue)
      .field("timeScrollValue", &MainManager::timeScrollValue)
      .field("doScrolsValue", &MainManager::doScrolsValue)
      .field("gameStoreAddress", &MainManager::gameStoreAddress)
      .field("publisherAddress", &MainManager::publisherAddress)
      .field("privacyPolicyAddress", &MainManager::privacyPolicyAddress)
      .field("otherTitles", &MainManager::otherTitles)
      .op("ShowMainPanel", &MainManager::ShowMainPanel)
      .op("ShowGaragePanel", &MainManager::ShowGaragePanel)
      .op("BackFromGarage", &MainManager::BackFromGarage)
      .op("ShowModesPanel", &MainManager::ShowModesPanel)
      .op("backFromModes", &MainManager::backFromModes)
      .op("ShowLevelsPanel", &MainManager::ShowLevelsPanel)
      .op("BackFromLevels", &MainManager::BackFromLevels)
      .op("ShowStorePanel", &MainManager::ShowStorePanel)
      .op("CloseStore", &MainManager::CloseStore)
      .op("ShowSettingsPanel", &MainManager::ShowSettingsPanel)
      .op("ShowQuitPanel", &MainManager::ShowQuitPanel)
      .op("ShowNotEnoughCoinsPanel", &MainManager::ShowNotEnoughCoinsPanel)
      .op("closeRateUs", &MainManager::closeRateUs)
      .op("closeRateUsSTAR", &MainManager::closeRateUsSTAR)
      .op("RefreshCoinsText", &MainManager::RefreshCoinsText)
      .op("_GiveCoinsOnAd", &MainManager::_GiveCoinsOnAd)
      .op("GiveCoinsOnAd", &MainManager::GiveCoinsOnAd)
      .op("gold1", &MainManager::gold1)
      .op("gold2", &MainManager::gold2)
      .op("gold3", &MainManager::gold3)
      .op("gold4", &MainManager::gold4)
      .op("gold5", &MainManager::gold5)
      .op("gold6", &MainManager::gold6)
      .op("UnlockFullGame", &MainManager::UnlockFullGame)
      .op("unlockAllCars", &MainManager::unlockAllCars)
      .op("unlockAllLevels", &MainManager::unlockAllLevels)
      .op("WatchVideoToUnlock", &MainManager::WatchVideoToUnlock)
      .op("watchVideoToUnlockTimeLevel", &MainManager::watchVideoToUnlockTimeLevel)
      .op("_gold1", &MainManager::_gold1)
      .op("_gold2", &MainManager::_gold2)
      .op("_gold3", &MainManager::_gold3)
      .op("_gold4", &MainManager::_gold4)
      .op("_gold5", &MainManager::_gold5)
      .op("_gold6", &MainManager::_gold6)
      .op("_UnlockFullGame", &MainManager::_UnlockFullGame)
      .op("RemoveAd", &MainManager::RemoveAd)
      .op("CheckBtns", &MainManager::CheckBtns)
      .op("_unlockAllCars", &MainManager::_unlockAllCars)
      .op("steering", &MainManager::steering)
      .op("arrows", &MainManager::arrows)
      .op("showRateUsPanel", &MainManager::showRateUsPanel)
      .op("rateUsLink", &MainManager::rateUsLink)
      .op("MoreGames", &MainManager::MoreGames)
      .op("OpenPrivacyPolicy", &MainManager::OpenPrivacyPolicy)
      .op("OtherTitle1", &MainManager::OtherTitle1)
      .op("OtherTitle2", &MainManager::OtherTitle2)
      .op("OtherTitle3", &MainManager::OtherTitle3)
      .op("OtherTitle4", &MainManager::OtherTitle4)
      .op("QuitGame", &MainManager::QuitGame)
      .op("Debugger", &MainManager::Debugger)
      .op("ModeSelect", &MainManager::ModeSelect)
      .op("UnlockLevels", &MainManager::UnlockLevels)
      .op("focusOnCurrentLevel", &MainManager::focusOnCurrentLevel)
      .op("OpenLevel", &MainManager::OpenLevel)
      .op("openGameplay", &MainManager::openGameplay)
      .op("OpenLevelNow", &MainManager::OpenLevelNow)
      .op("_unlockAllLevels", &MainManager::_unlockAllLevels)
      .op("UnlockAllLevels", &MainManager::UnlockAllLevels)
      .op("DisableDoScrollValues", &MainManager::DisableDoScrollValues)
      .op("finishTutorial", &MainManager::finishTutorial);
}
