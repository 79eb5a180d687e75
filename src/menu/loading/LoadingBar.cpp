/*
 * One tween, started on the first frame, drives the rest: frame() reads the moving fill for the
 * label and the ad request, and the tween's completion calls falseLoadingBar(), which hides the
 * overlay and starts the KillAppOpen() countdown. Without a fillBar there is no tween, so that
 * completion never comes.
 */
#include "menu/loading/LoadingBar.h"

#include "ads/AdsManager.h"
#include "menu/ui/NumberText.h"
#include "platform/engine/Log.h"
#include "platform/tween/UiTweens.h"

void LoadingBar::created() { instance = this; }

void LoadingBar::firstFrame() {
  if (!fillBar) {
    eng::Log::print("fillBar is Null");
    return;
  }
  eng::tweenFill(*fillBar, 1, kFillSeconds).onComplete([this] { falseLoadingBar(); });
}

void LoadingBar::frame() {
  if (!fillBar) return;
  const float fill = fillBar->fillAmount();
  if (percentText) percentText->text = ui::percentText(fill);
  AdsManager* ads = AdsManager::Instance.get();
  // Tested every frame, so a manager that is initialised after the bar passes 80 is still asked.
  // The flag goes up before the call, which keeps later frames from asking again.
  if (fill * 100 >= kAppOpenPercent && AdsManager::IsInitialize && !isAppOpen && ads) {
    isAppOpen = true;
    ads->ShowAppOpenAd();
  }
}

void LoadingBar::falseLoadingBar() {
  if (loadingBar) loadingBar->setActive(false);
  startRoutine(KillAppOpen(), "KillAppOpen");
}

eng::Routine LoadingBar::KillAppOpen() {
  co_await eng::seconds(kKillAfter);
  // Looked up after the wait, since the manager may have come or gone meanwhile.
  if (AdsManager* ads = AdsManager::Instance.get()) ads->noAppOpen = true;
  eng::Log::print("Appopenkill");
}

ENG_REGISTER_TYPE(LoadingBar);

void LoadingBar::reflect(eng::TypeBuilder<LoadingBar>& t) {
  t.instance(&instance)
      .field("fillBar", &LoadingBar::fillBar)
      .field("percentText", &LoadingBar::percentText)
      .field("loadingBar", &LoadingBar::loadingBar)
      .field("InternetImage", &LoadingBar::InternetImage)
      .field("checkInternet", &LoadingBar::checkInternet)
      .field("isAppOpen", &LoadingBar::isAppOpen)
      .op("falseLoadingBar", &LoadingBar::falseLoadingBar)
      .op("KillAppOpen", &LoadingBar::KillAppOpen);
}
