#include "menu/loading/LoadingManager.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/tween/UiTweens.h"

void LoadingManager::created() { instance = this; }

void LoadingManager::firstFrame() {
  eng::Engine::current().setTimeScale(1);
  if (loadingFill) eng::tweenFill(*loadingFill, 1, kSeconds);
  else eng::Log::print("loadingFill is Null");
  if (isskip) startRoutine(LoadSceneskip(), "LoadSceneskip");
  else startRoutine(LoadScene(), "LoadScene");
}

eng::Routine LoadingManager::LoadScene() {
  co_await eng::seconds(1);
  co_await eng::seconds(6);
  eng::Engine::current().scenes().load(kGameplayScene);
}

eng::Routine LoadingManager::LoadSceneskip() {
  isskip = false;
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
