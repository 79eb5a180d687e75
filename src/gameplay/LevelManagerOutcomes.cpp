// The level manager's outcome flows: clear, fail, pause and resume, and the ways out of the
// gameplay scene (restart, home, next level).
#include "gameplay/AdsCalls.h"
#include "gameplay/BusStopManager.h"
#include "gameplay/LevelManager.h"
#include "gameplay/LevelProgress.h"
#include "menu/MainManager.h"
#include "gameplay/RenderSettings.h"
#include "gameplay/SceneRefs.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/physics/CarController.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/UiTweens.h"
#include "services/InGameReviewsManager.h"
#include "services/VersionCode.h"
#include "state/PrefKeys.h"

using gameplay::setShown;

namespace {
constexpr int kGameplayScene = 3;
constexpr int kMenuScene = 1;
constexpr double kCongratsSeconds = 3;
constexpr double kStarsSeconds = 1;
constexpr float kLoadingFill = 0.9f;
// Equals the two waits in loadScene, 1 + 6 seconds, so on a restart or a return home the bar
// reaches its end as the scene changes.
constexpr double kLoadingSeconds = 7;

void setWindSound(bool on) {
  if (eng::CarController* car = eng::CarController::active()) car->setWindSound(on);
}

// Runs the callable only when the event sender exists, which spares each caller the null check.
template <typename F>
void logEvent(F&& f) {
  if (VersionCode* events = VersionCode::instance.get()) f(*events);
}
}  // namespace

// --- clear ---------------------------------------------------------------------------------

void LevelManager::LevelClear() {
  if (clearBegun) {
    eng::Log::print("LevelClear ignored: this level was already cleared");
    return;
  }
  // Set at once rather than after the congratulations: it stops the countdown in physicsStep
  // during that wait and turns a second call away.
  clearBegun = true;
  gameplay::applyPanelView(MainCamera.get());
  setShown(congratsPanel, "congratsPanel", true);
  startRoutine(clearWaitForCongrats(), "clearWaitForCongrats");
  // Done now, outside the routine, so a crash during the congratulations costs the coins but not
  // the unlocked level.
  gameplay::unlockAfter(gameplay::levelNumber());
}

// The second half of a clear, three game seconds after the first. The clear panel replaces the
// congratulations whatever happened in between; the coins, the end of the first play, the event
// and the adverts follow only if canClear still holds.
eng::Routine LevelManager::clearWaitForCongrats() {
  co_await eng::seconds(kCongratsSeconds);
  setShown(congratsPanel, "congratsPanel", false);
  setShown(LevelClearPanel, "LevelClearPanel", true);
  levelStart = false;
  if (BusStopManager* stops = gameplay::required(BusStopManager::instance, "BusStopManager"))
    setShown(stops->BlackCutScene, "BlackCutScene", false);
  if (eng::AudioSource* m = gameplay::required(music, "music")) m->stop();
  if (!canClear) co_return;  // failed meanwhile: the panel shows, nothing is paid

  const int level = gameplay::levelNumber();
  if (level >= kLastLevel) setShown(NextButton, "NextButton", false);
  setShown(GameplayPanel, "GameplayPanel", false);
  // Started by name, so this string has to match the one registered in reflect.
  startRoutine("ForSecondsStars");
  // Up to here a crash could still fail the level; from now on LevelFailed returns early.
  canFail = false;
  levelClearCoins = kLevelClearCoins;
  GiveCoins(kLevelClearCoins);
  // A cleared level ends the first play: the hints have been through a whole route.
  eng::prefs().setInt(keys::FirstTime, 0);
  setShown(GameplayPanel, "GameplayPanel", false);
  setShown(VehicleCanvas, "VehicleCanvas", false);
  const bool classic = gameplay::classicMode();
  logEvent([&](VersionCode& v) { classic ? v.ClassicLevelEnd(level) : v.TimeLevelEnd(level); });
  gameplay::withAds([level](AdsManager& ads) {
    ads.showInterstitialAd(2, level);
    ads.show2xPanel(level);
    ads.showRemoveAdPanelGameplay(level);
  });
  eng::Log::print("MM index is: " + std::to_string(level));
  if (level == 1 || level == 10)
    if (auto* reviews = gameplay::required(InGameReviewsManager::instance, "InGameReviewsManager"))
      reviews->ShowInAPPReview();
}

// Its second starts when the clear is paid, so the stars appear 3 + 1 = 4 game seconds after
// LevelClear.
eng::Routine LevelManager::ForSecondsStars() {
  co_await eng::seconds(kStarsSeconds);
  setShown(secondsStars, "secondsStars", true);
}

// The label shows this payment, not the balance: with 500 coins stored, an amount of 200 shows 200
// while the store goes to 700.
void LevelManager::GiveCoins(int amount) {
  if (eng::Text* label = gameplay::required(CoinText, "CoinText")) label->text = std::to_string(amount);
  eng::addToInt(eng::prefs(), keys::Coins, amount);
}

// --- fail ----------------------------------------------------------------------------------

void LevelManager::LevelFailed() {
  // Comes before the canFail test, so even a failure that no longer counts stops the clock.
  levelStart = false;
  if (!canFail) return;
  gameplay::applyPanelView(MainCamera.get());
  setShown(GameplayPanel, "GameplayPanel", false);
  setShown(VehicleCanvas, "VehicleCanvas", false);
  eng::Log::print("failed");
  // A clear still waiting out its congratulations reads this afterwards and pays nothing.
  canClear = false;
  if (gameplay::levelNumber() >= kLastLevel) setShown(skipLevelButton, "skipLevelButton", false);
  setShown(LevelFailPanel, "LevelFailPanel", true);
  // Another crash while the panel is up ends at the test above, so it brings no second advert.
  canFail = false;
  const int level = gameplay::levelNumber();
  gameplay::withAds([level](AdsManager& ads) { ads.showInterstitialAd(2, level); });
}

// --- pause ---------------------------------------------------------------------------------

void LevelManager::Pause() {
  logEvent([](VersionCode& v) { v.Pause(); });
  gameplay::applyPanelView(MainCamera.get());
  setWindSound(false);
  // Must be set before the ads routine below is started, since that one reads it.
  isPaused = true;
  // Stops game time, and with it the physics steps that drive the countdown. Resume, Restarts and
  // Homes each set it back to 1.
  eng::Engine::current().setTimeScale(0);
  setShown(PausePanel, "PausePanel", true);
  if (eng::AudioSource* m = gameplay::required(music, "music")) m->stop();
  // The manager's sequence reads isPaused to put the medium rectangle on the pause panel.
  gameplay::withAds([](AdsManager& ads) { ads.startRoutine(ads.ShowInterstitial_withTimer(2), "ShowInterstitial_withTimer"); });
}

// Undoes Pause step by step. firstFrame calls it too, so it has to work when nothing was paused
// before.
void LevelManager::Resume() {
  gameplay::applyDrivingView(MainCamera.get());
  setWindSound(true);
  isPaused = false;
  if (eng::AudioSource* m = gameplay::required(music, "music")) m->play();
  eng::Engine::current().setTimeScale(1);
  setShown(PausePanel, "PausePanel", false);
  gameplay::withAds([](AdsManager& ads) {
    ads.HideLargeBanner();
    ads.ShowSmallBanner(2);
  });
}

// --- ways out ------------------------------------------------------------------------------

eng::Tween LevelManager::fillLoadingBar() {
  eng::Image* bar = gameplay::required(loadingFills, "loadingFills");
  // Without a bar an empty tween goes back, and Restarts and Homes still chain their settings onto
  // it.
  if (!bar) return {};
  return eng::tweenFill(*bar, kLoadingFill, kLoadingSeconds);
}

void LevelManager::Restarts() {
  eng::Engine::current().setTimeScale(1);  // so the waits pass when leaving from the pause panel
  fillLoadingBar().stepWithPhysics().timeMode(eng::TimeMode::Real);
  logEvent([](VersionCode& v) { v.Restart(); });
  startRoutine(loadScene(kGameplayScene), "loadScene");
}

// Hides each panel it could have been called from before the loading panel comes up, so none of
// them stays on screen during the wait.
void LevelManager::Homes() {
  if (eng::Camera* camera = gameplay::required(MainCamera, "MainCamera")) camera->clearMode = eng::Camera::ClearMode::Solid;
  setShown(VehicleCanvas, "VehicleCanvas", false);
  setShown(GameplayPanel, "GameplayPanel", false);
  setShown(LevelClearPanel, "LevelClearPanel", false);
  setShown(LevelFailPanel, "LevelFailPanel", false);
  setShown(PausePanel, "PausePanel", false);
  setShown(TaptoContinueHome, "TaptoContinueHome", false);
  eng::Engine::current().setTimeScale(1);
  setShown(loadingPanel, "loadingPanel", true);
  fillLoadingBar().stepWithPhysics().timeMode(eng::TimeMode::Real);
  logEvent([](VersionCode& v) { v.Home(); });
  startRoutine(loadScene(kMenuScene), "loadScene");
}

// Shared by Restarts and Homes. The scene changes after 1 + 6 = 7 seconds, with the advert asked
// for after the first. The waits count game time, so a caller has to set the time scale to 1
// beforehand.
eng::Routine LevelManager::loadScene(int Index) {
  gameplay::withAds([](AdsManager& ads) { ads.ShowLargeBanner(2); });
  setShown(loadingPanel, "loadingPanel", true);
  co_await eng::seconds(1);
  gameplay::withAds([](AdsManager& ads) { ads.showInterstitialAd(4, 0); });  // the restart-or-home advert
  co_await eng::seconds(6);
  eng::Engine::current().scenes().load(Index);
}

void LevelManager::NextLevel() {
  // Raised before the routine starts, so loadSceneOnNext passes on the new number: leaving level
  // 12 gives 13. The saturating sum stays at the largest int instead of overflowing.
  MainManager::levelIndex = eng::saturatingAdd(gameplay::levelNumber(), 1);
  // Makes real time the default for the loading bar's tween, which is why no time mode is set on
  // it here, unlike in Restarts and Homes.
  eng::setDefaultTimeMode(eng::TimeMode::Real);
  setShown(loadingPanel, "loadingPanel", true);
  setShown(secondsStars, "secondsStars", false);
  fillLoadingBar();
  startRoutine(loadSceneOnNext(), "loadSceneOnNext");
}

// The ads manager's level transition decides on an advert and loads the next scene itself.
eng::Routine LevelManager::loadSceneOnNext() {
  gameplay::withAds([](AdsManager& ads) { ads.ShowLargeBanner(2); });
  // Shorter than the bar's seven seconds, so the hand-over comes while the bar is still filling.
  co_await eng::seconds(3);
  if (AdsManager* ads = AdsManager::Instance.get()) ads->showInterstitialAd(3, gameplay::levelNumber());
  else eng::Engine::current().scenes().load(kGameplayScene);  // no manager, no advert: the level still follows
}

// --- small panels --------------------------------------------------------------------------

void LevelManager::RemoveAd() {
  // firstFrame tests this value, so the pin and the button disappear from the next level start; in
  // the running level only the banners go.
  eng::prefs().setInt(keys::AdsUnlock, 1);
  gameplay::withAds([](AdsManager& ads) {
    ads.HideSmallBanner();
    ads.HideLargeBanner();
  });
}

void LevelManager::rateUsLink() {
  logEvent([](VersionCode& v) { v.rateUs(); });
  eng::Engine::current().app.openUrl(rateUsAddress);
  setShown(RateUspanel, "RateUspanel", false);
}

void LevelManager::closeRateUs() { setShown(RateUspanel, "RateUspanel", false); }
