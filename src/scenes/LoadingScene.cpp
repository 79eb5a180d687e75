// The loading scene, build index 2: a filling bar with its percentage, a turning wheel and a
// departure countdown while the large banner and the interstitial have their moment; the
// gameplay scene follows after 7 s.
#include "gameplay/Rotate.h"
#include "menu/loading/FakeLoadingPanel.h"
#include "menu/loading/LoadingManager.h"
#include "menu/ui/TimeCounter.h"
#include "ads/FireBaseRemoteConfig.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Object.h"
#include "platform/engine/Scene.h"
#include "scenes/AdsManagerObject.h"
#include "scenes/EventLogger.h"
#include "scenes/ServiceObjects.h"
#include "scenes/UiKit.h"

namespace {

using eng::Object;

constexpr eng::Color kTyre{0.12f, 0.12f, 0.14f, 1};  // the turning wheel is drawn, not a control

void buildLoading() {
  // The services are created before the camera and the interface, with the ads manager ahead of
  // the rest; keep new objects after it.
  scenes::buildAdsManager();  // the first persistent object
  scenes::ensureEventLogger();
  Object::create("FireBaseRemoteConfig").add<FireBaseRemoteConfig>();
  scenes::buildServiceObjects();
  auto& camera = Object::create("MainCamera").add<eng::Camera>();
  // The camera clears to the same colour that fills the screen panel, so a strip the canvas leaves
  // uncovered would not stand out.
  camera.clearMode = eng::Camera::ClearMode::Solid;
  camera.backgroundColor = kit::kNight;

  Object& canvas = kit::screenCanvas("Canvas", 0);
  Object& screen = kit::stretched(canvas, "LoadingScreen");
  kit::paint(screen, kit::kNight, false);
  kit::gameTitle(screen, {0, 190});

  Object& wheel = kit::element(screen, "Wheel", {0, 10}, {120, 120});
  kit::paint(wheel, kTyre, false).sprite = "circle";
  kit::paint(kit::element(wheel, "Hub", {0, 0}, {50, 50}), kit::kGold, false).sprite = "circle";
  // Hub and spoke are children of the wheel and turn with it. The spoke sits off centre, since a
  // turning plain circle would look still: 40 long and centred at 32, it runs from 12, over the
  // hub's edge at 25, to 52, inside the wheel's rim at 60.
  kit::paint(kit::element(wheel, "Spoke", {0, 32}, {12, 40}), kit::kGold, false);
  wheel.add<rotate>().Speed = -4;

  Object& countdown = kit::element(screen, "Departure", {0, -95}, {500, 40});
  kit::label(countdown, "Caption", {-40, 0}, {300, 40}, "Departure in", 26);
  auto& counter = countdown.add<TimeCounter>();
  counter.timerText = &kit::write(kit::element(countdown, "Seconds", {110, 0}, {60, 40}), "5", 30);

  Object& track = kit::element(screen, "Track", {0, -170}, {760, 28});
  kit::paint(track, kit::kTrack, false);
  eng::Image& fill = kit::paint(kit::stretched(track, "loadingFill"), kit::kGold, false);
  fill.fillMethod = eng::Image::FillMethod::Horizontal;
  // The bar starts empty to agree with the "0 %" label below.
  fill.setFillAmount(0);
  auto& percent = screen.add<FakeLoadingPanel>();
  percent.fillBar = &fill;
  percent.percentText = &kit::write(kit::element(screen, "percentText", {0, -215}, {200, 40}), "0 %", 28);
  kit::label(screen, "Tip", {0, -290}, {1000, 40}, "Tip: brake early, the bus is heavy.", 22);

  // This is the same image that FakeLoadingPanel holds as its fillBar, so replacing the bar means
  // changing both pointers.
  Object::create("LoadingManager").add<LoadingManager>().loadingFill = &fill;
}

// Initialising this constant registers the scene as the program starts; the comma operator drops
// the result of add and yields true, so the value itself carries nothing.
[[maybe_unused]] const bool registered = (eng::SceneRegistry::add({2, "loading", buildLoading}), true);

}  // namespace
