// The level transition: before the next level loads, an interstitial, a medium rectangle or
// nothing, as `OnNextAd` says; or back to the main menu. It runs on the manager, which
// survives the scene load it requests. Waits are real time.
#include "ads/AdSettings.h"
#include "ads/AdsManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace {

constexpr int kMenuScene = 1;
constexpr int kGameplayScene = 3;
constexpr double kAfterInterstitial = 6;
constexpr double kShortWait = 3;

void load(int buildIndex) { eng::Engine::current().scenes().load(buildIndex); }

}  // namespace

eng::Routine AdsManager::OnNextLoading(int lvlNo) {
  const std::string mode = ads::setting(&FireBaseRemoteConfig::OnNextAd);
  const bool interstitialFirst = mode == "2" || ((mode == "1" || mode.empty()) && lvlNo % 2 != 0);
  if (interstitialFirst) {
    startRoutine(ShowInterstitial(2, 0), "ShowInterstitial");
    co_await eng::realSeconds(kAfterInterstitial);
    load(kGameplayScene);
  } else if (mode == "1" || mode.empty()) {
    ShowLargeBanner(2);
    co_await eng::realSeconds(kShortWait);
    load(kGameplayScene);
  } else if (mode == "3") {
    co_await eng::realSeconds(kShortWait);
    Nextadcheck = true;  // the menu opens the garage and clears it
    load(kMenuScene);
  } else {
    // "0", and any value that names no transition: the player has already seen the loading
    // panel, so the next level loads as with "0".
    if (mode != "0" && unknownNextAdReported_ != mode) {
      unknownNextAdReported_ = mode;
      eng::Log::print("OnNextAd \"" + mode.substr(0, 40) + "\" names no level transition: the next level loads after 3 s");
    }
    co_await eng::realSeconds(kShortWait);
    load(kGameplayScene);
  }
}
