// The splash scene, build index 0: the title over the start-up loading bar, and the objects a
// run creates first and keeps (the event logger, the resolution setter, the start-up bar). Its
// timer opens the main menu.
//
// The start-up bar survives scene changes: it fills over 13 s, longer than the splash shows, so
// it goes on filling as a strip along the bottom of the menu (it catches no pointers, so the
// menu stays usable), asks for the launch app-open ad at 80 % and, 10 s after it is full, ends
// the launch window for app-open ads.
#include "menu/loading/LoadingBar.h"
#include "menu/loading/splashLoading.h"
#include "menu/ui/ScreenResolution.h"
#include "menu/ui/SetCanvasSize.h"
#include "ads/FireBaseRemoteConfig.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Object.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ui/CanvasScaler.h"
#include "platform/engine/ui/RectTransform.h"
#include "scenes/AdsManagerObject.h"
#include "scenes/EventLogger.h"
#include "scenes/ServiceObjects.h"
#include "scenes/UiKit.h"

namespace {

using eng::Object;

constexpr float kSplashSeconds = 3;

void buildStartupBar() {
  if (LoadingBar* previous = LoadingBar::instance.get()) Object::destroy(previous->object());
  Object& canvas = kit::screenCanvas("StartupLoading", 50);  // over every scene's interface
  auto& bar = canvas.add<LoadingBar>();
  Object& strip = kit::stretched(canvas, "loadingBar");
  auto* rect = strip.get<eng::RectTransform>();
  rect->anchorMax = {1, 0};
  rect->sizeDelta = {0, 70};
  rect->pivot = {0.5f, 0};
  kit::paint(strip, kit::kOverlay, false);
  Object& track = kit::element(strip, "Track", {-40, 35}, {900, 18});
  kit::paint(track, kit::kTrack, false);
  Object& fillObject = kit::stretched(track, "fillBar");
  eng::Image& fill = kit::paint(fillObject, kit::kGold, false);
  fill.fillMethod = eng::Image::FillMethod::Horizontal;
  fill.setFillAmount(0);
  bar.fillBar = &fill;
  bar.percentText = &kit::write(kit::element(strip, "percentText", {500, 35}, {120, 40}), "0 %", 24);
  bar.loadingBar = &strip;
  canvas.dontDestroyOnLoad();
}

void buildSplash() {
  scenes::buildAdsManager();  // the first persistent object
  scenes::ensureEventLogger();
  Object::create("FireBaseRemoteConfig").add<FireBaseRemoteConfig>();
  scenes::buildServiceObjects();
  Object::create("ScreenResolution").add<ScreenResolution>();

  Object& cameraObject = Object::create("MainCamera");
  auto& camera = cameraObject.add<eng::Camera>();
  camera.clearMode = eng::Camera::ClearMode::Solid;
  camera.backgroundColor = kit::kNight;

  Object& canvas = kit::screenCanvas("SplashCanvas", 0);
  canvas.add<SetCanvasSize>().CanvasScalar = canvas.get<eng::CanvasScaler>();
  Object& backdrop = kit::stretched(canvas, "Backdrop");
  kit::paint(backdrop, kit::kNight, false);
  kit::gameTitle(backdrop, {0, 60});

  Object::create("splashLoading").add<splashLoading>().splashLoadtime = kSplashSeconds;
  buildStartupBar();
}

[[maybe_unused]] const bool registered = (eng::SceneRegistry::add({0, "splash", buildSplash}), true);

}  // namespace
