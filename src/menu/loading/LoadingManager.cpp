/*
 * Starts the bar's tween and one of two timed routines side by side. They are not linked: the
 * routine alone opens the gameplay scene, even when loadingFill is empty.
 */
#include "menu/loading/LoadingManager.h"

#include "ads/AdsManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/tween/UiTweens.h"

void LoadingManager::created() { instance = this; }

void LoadingManager::firstFrame() {
  eng::Engine::current().setTimeScale(1);
  if (loadingFill) eng::tweenFill(*loadingFill, 1, kSeconds);
  else eng::Log::print("loadingFill is Null");
  // The flag is static, so it outlives the scene that set it.
  if (isskip) startRoutine(LoadSceneskip(), "LoadSceneskip");
  else startRoutine(LoadScene(), "LoadScene");
}

namespace {
void showLargeBanner() {
  if (AdsManager* ads = AdsManager::Instance.get()) ads->ShowLargeBanner(1);
}
}  // namespace

eng::Routine LoadingManager::LoadScene() {
  showLargeBanner();
  co_await eng::seconds(1);
  if (AdsManager* ads = AdsManager::Instance.get()) ads->showInterstitialAd(1, 3);
  // The waits of 1 and 6 seconds add up to kSeconds; change them together, or the bar and the
  // scene change drift apart.
  co_await eng::seconds(6);
  eng::Engine::current().scenes().load(kGameplayScene);
}

eng::Routine LoadingManager::LoadSceneskip() {
  // Lowered at once, so the next loading takes the ordinary path unless the flag is raised again.
  isskip = false;
  showLargeBanner();
  co_await eng::seconds(1);
  co_await eng::seconds(6);
  eng::Engine::current().scenes().load(kGameplayScene);
}

ENG_REGISTER_TYPE(LoadingManager);

void LoadingManager::reflect(eng::TypeBuilder<LoadingManager>& t) {
  t.instance(&instance)
      .staticField("isskip", &LoadingManager::isskip)
      .field("loadingFill", &LoadingManager::loadingFill)
      .op("LoadScene", &LoadingManager::LoadScene)
      .op("LoadSceneskip", &LoadingManager::LoadSceneskip);
}
