#include "scenes/GameplaySceneInterface.h"

#include <string>

#include "gameplay/BusStopManager.h"
#include "gameplay/DrivingHud.h"
#include "gameplay/FailReason.h"
#include "gameplay/HintTexts.h"
#include "gameplay/HornSound.h"
#include "gameplay/LevelManager.h"
#include "gameplay/LevelRecord.h"
#include "gameplay/Tutorial.h"
#include "gameplay/controlChange.h"
#include "menu/SettingsMenu.h"
#include "menu/ui/PopIn.h"
#include "platform/engine/Object.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiFocus.h"
#include "platform/physics/PadsVisibility.h"
#include "scenes/SettingsPanel.h"
#include "scenes/UiKit.h"
#include "state/PrefKeys.h"

namespace {

using eng::Color;
using eng::Object;
using eng::Vec2;

using kit::kAction;
using kit::kGold;
using kit::kOverlay;
using kit::kQuiet;

// --- element kit -----------------------------------------------------------------------------

using kit::element;
using kit::paint;
using kit::screenCanvas;
using kit::stretched;

eng::Text& write(Object& o, const std::string& text, int size = 22) { return kit::write(o, text, size); }

using kit::label;

// A hint: its words on a rounded backing (painted first, so the words draw over it).
Object& hint(Object& parent, const std::string& name, Vec2 centre, Vec2 size, const std::string& text, int fontSize,
             Color back) {
  Object& o = element(parent, name, centre, size);
  paint(o, back, false).sprite = "rounded";
  write(o, text, fontSize);
  return o;
}

// A full-screen panel that covers (and blocks) what is behind it, with its card and title.
Object& panel(Object& parent, const std::string& name, const std::string& title, Vec2 cardSize = kit::kCardSize) {
  return kit::panel(parent, name, kit::kBackdrop, title, cardSize);
}

eng::Button& button(Object& parent, const std::string& name, Vec2 centre, Vec2 size, const std::string& caption,
                    Color c = kAction, const std::string& icon = "") {
  return kit::button(parent, name, centre, size, caption, c, icon);
}

// A button whose click calls the operation on the level manager.
Object& levelButton(Object& parent, const std::string& name, Vec2 centre, const std::string& caption, LevelManager& level,
                    const std::string& operation, const std::string& icon = "", Vec2 size = kit::kButtonSize) {
  eng::Button& b = button(parent, name, centre, size, caption, kAction, icon);
  b.onClick.bind(level.object(), "LevelManager", operation);
  return b.object();
}

// A control of a feature that arrives with the rewarded videos and the ads manager: shown
// where the player will find it, but it does nothing yet.
Object& inertButton(Object& parent, const std::string& name, Vec2 centre, const std::string& caption) {
  return button(parent, name, centre, kit::kButtonSize, caption, kQuiet).object();
}

// --- panels ----------------------------------------------------------------------------------

// Speedometer (bottom left of centre), route progress under the level caption, and the
// minimap at the left, between the timed mode's clock and the horn.
void buildReadings(Object& hud) {
  auto& readings = hud.add<DrivingHud>();

  Object& speedo = element(hud, "Speedometer", {-250, -270}, {140, 140});
  kit::pin(speedo, {0, 0});  // beside the arrow pads, which keep to the bottom left
  paint(speedo, kOverlay, false).sprite = "circle";
  Object& needle = element(speedo, "Dial", {0, 0}, {124, 124});
  eng::Image& sweep = paint(needle, kAction, false);
  sweep.sprite = "circle";
  sweep.fillMethod = eng::Image::FillMethod::Radial360;
  sweep.setFillOrigin(0);
  sweep.fillClockwise = true;
  sweep.setFillAmount(0);
  readings.speedDial = &sweep;
  paint(element(speedo, "Hub", {0, 0}, {96, 96}), kOverlay, false).sprite = "circle";
  readings.speedText = &write(element(speedo, "Speed", {0, 8}, {96, 44}), "0", 36);
  label(speedo, "Unit", {0, -26}, {96, 24}, "km/h", 16);

  Object& progress = element(hud, "RouteProgress", {0, 291}, {420, 30});
  readings.stopText = &write(element(progress, "Stops", {-90, 0}, {200, 30}), "", 22);
  readings.passengersText = &write(element(progress, "OnBoard", {110, 0}, {180, 30}), "", 22);

  Object& map = element(hud, "Minimap", {-540, 170}, {160, 160});
  kit::pin(map, {0, 1});
  paint(map, kOverlay, false).sprite = "rounded";
  readings.minimap = &map;
  readings.roadColor = kit::kInk;
  Object& stop = element(hud, "NextStop", {0, 0}, {14, 14});
  paint(stop, kGold, false).sprite = "circle";
  readings.stopMarker = &stop;
  Object& bus = element(hud, "Bus", {0, 0}, {16, 10});
  paint(bus, kit::kDanger, false).sprite = "arrow";
  readings.busMarker = &bus;
}

void buildDrivingHud(Object& canvas, LevelManager& level, Tutorial& tutorial) {
  Object& hud = stretched(canvas, "GameplayPanel");
  level.GameplayPanel = &hud;
  label(hud, "LevelCaption", {-60, 320}, {120, 44}, "Level", 26);
  level.curent_level_text = &write(element(hud, "LevelNumber", {30, 320}, {80, 44}), "", 30);

  // Pause sits top left: the small banner's corner is the top right.
  // The buttons at the sides keep to their edges on screens wider or narrower than 16:9.
  kit::pin(levelButton(hud, "PauseButton", {-585, 315}, "", level, "Pause", "pause", {90, 70}), {0, 1});
  // The view buttons start under the banner's corner.
  level.ChangeCam = &levelButton(hud, "ChangeCam", {580, 225}, "CAM", level, "ChangeCamera", "", {90, 70});
  Object& front = levelButton(hud, "FrontView", {580, 145}, "FRONT", level, "FrontCamera", "", {90, 60});
  Object& back = levelButton(hud, "BackView", {580, 75}, "BACK", level, "BackCamera", "", {90, 60});
  for (Object* o : {level.ChangeCam.get(), &front, &back}) kit::pin(*o, {1, 1});
  tutorial.HideFirstTime = {&front, &back};  // extra views wait until the first route is driven

  Object& horn = element(hud, "HornButton", {-570, 40}, {100, 100});
  kit::pin(horn, {0, 0.5f});
  paint(horn, kAction).sprite = "circle";
  horn.add<HornSound>();
  label(horn, "Label", {0, 0}, {100, 100}, "HORN", 22);

  Object& ad = inertButton(hud, "RemoveAdsButton", {580, -10}, "NO ADS");
  ad.get<eng::RectTransform>()->sizeDelta = {120, 56};
  kit::pin(ad, {1, 0.5f});
  level.adBtn = &ad;
  // The badge sits inside the button's corner: the button's right edge is the screen's.
  Object& pin = element(ad, "Pin", {46, 16}, {20, 20});
  paint(pin, kit::kDanger, false).sprite = "circle";
  level.pin = &pin;

  Object& timer = element(hud, "TimeTextParent", {-380, 300}, {260, 110});  // beside the pause button
  kit::pin(timer, {0, 1});
  level.TimeTextParent = &timer;
  paint(element(timer, "DialFace", {-85, 0}, {96, 96}), kOverlay, false).sprite = "circle";
  Object& dial = element(timer, "TimerImage", {-85, 0}, {84, 84});
  eng::Image& fill = paint(dial, kGold, false);
  fill.sprite = "circle";
  fill.fillMethod = eng::Image::FillMethod::Radial360;
  fill.setFillOrigin(2);
  level.TimerImage = &fill;
  level.myTime = &write(element(timer, "myTime", {45, 18}, {150, 40}), "00:00", 30);
  level.timeTook = &write(element(timer, "timeTook", {45, -24}, {150, 34}), "0 s", 22);

  buildReadings(hud);

  // The first play's key legend sits low in the middle, between the pads, off the road.
  Object& tip = hint(hud, "FirstPlayTip", {0, -330}, {640, 34}, "", 18, kOverlay);
  tip.add<ControlsLegend>();
  tutorial.ShowFirsTime = {&tip};
}

// The race and brake hints share one slot at the top, under the level caption and above the
// horizon, so they never cover each other or the road ahead; the panels draw over them.
void buildHints(Object& canvas, Tutorial& tutorial) {
  Object& race = hint(canvas, "RaceTutorial", {0, 255}, {560, 50}, "Follow the arrow to the bus stop", 26, kOverlay);
  race.add<RaceHintWording>();
  tutorial.RaceTutorial = &race;
  Object& brakeHint =
      hint(canvas, "brakeTutorial", {0, 255}, {560, 50}, "Brake now: the stop is just ahead", 26, kit::kDanger);
  brakeHint.setActive(false);
  tutorial.brakeTutorial = &brakeHint;
}

void buildCutScene(Object& canvas, BusStopManager& stops) {
  Object& bars = stretched(canvas, "BlackCutScene");
  Object& top = stretched(bars, "Top");
  auto* rt = top.get<eng::RectTransform>();
  rt->anchorMin = {0, 0.88f};
  paint(top, {0, 0, 0, 1}, false);
  Object& bottom = stretched(bars, "Bottom");
  bottom.get<eng::RectTransform>()->anchorMax = {1, 0.12f};
  paint(bottom, {0, 0, 0, 1}, false);
  bars.setActive(false);
  stops.BlackCutScene = &bars;
}

void buildCongrats(Object& canvas, LevelManager& level) {
  Object& congrats = stretched(canvas, "congratsPanel");
  hint(congrats, "Title", {0, 60}, {600, 100}, "Well driven!", 56, kOverlay);  // the bus at the stop stays in view
  congrats.setActive(false);
  level.congratsPanel = &congrats;
}

// What the clear panel's videos pay shows on it: the doubled or multiplied coins, and the offer
// of the second bus (made while the player does not own it yet) with its hand-over notice.
void buildRewardNotices(Object& clear, LevelManager& level) {
  Object& doubled = element(clear, "doubleRewardedPanel", {0, -250}, {420, 60});
  paint(doubled, kit::kPlay, false);
  level.doubleRewardTxt = &write(element(doubled, "doubleRewardTxt", {0, 0}, {400, 56}), "", 30);
  doubled.setActive(false);
  level.doubleRewardedPanel = &doubled;

  // Beside the card, left of its edge (the bonus choice of the ads manager stands right of it).
  const float x = kit::besideCard(kit::kFlankedCardSize.x, kit::kSideWidth, -1);
  Object& offer = element(clear, "BusGive", {x, 40}, {kit::kSideWidth, 200});
  paint(offer, kit::kCard).sprite = "rounded";
  label(offer, "Text", {0, 50}, {kit::kSideWidth - 20, 80}, "Bus 2 for one video", 21);
  levelButton(offer, "Watch", {0, -45}, "WATCH VIDEO", level, "WatchVideoForBus", "", {kit::kSideWidth - 20, 64});
  offer.setActive(eng::prefs().getInt(keys::vehicleLock(2), 0) != 1);
  level.BusGive = &offer;
  Object& given = label(clear, "BusGavee", {x, 40}, {kit::kSideWidth, 80}, "Bus 2 is yours!", 24);
  given.setActive(false);
  level.BusGavee = &given;
}

void buildClearPanel(Object& canvas, LevelManager& level) {
  Object& clear = panel(canvas, "LevelClearPanel", "Level complete", kit::kFlankedCardSize);
  paint(element(clear, "Coin", {-70, 110}, {44, 44}), kGold, false).sprite = "coin";
  label(clear, "CoinCaption", {-10, 110}, {60, 50}, "+", 34);
  level.CoinText = &write(element(clear, "CoinText", {50, 110}, {120, 50}), "0", 34);
  // Its own object: it times the run while the panel is still hidden.
  auto& record = Object::create("LevelRecord").add<LevelRecord>();
  record.resultText = &write(element(clear, "Result", {0, -5}, {700, 34}), "", 24);
  record.bestText = &write(element(clear, "Best", {0, -35}, {700, 30}), "", 22);
  Object& stars = element(clear, "secondsStars", {0, 45}, {300, 70});
  for (int i = 0; i < 3; ++i) {
    Object& star = element(stars, "Star" + std::to_string(i), {-90.0f + 90.0f * i, i == 1 ? 8.0f : 0.0f}, {72, 72});
    paint(star, kGold, false).sprite = "star";
    star.add<PopIn>().delay = 0.15f * static_cast<float>(i);
  }
  level.secondsStars = &stars;
  level.NextButton = &levelButton(clear, "NextButton", {220, -100}, "NEXT", level, "NextLevel", "next");
  levelButton(clear, "RestartButton", {0, -100}, "RESTART", level, "Restarts", "restart");
  levelButton(clear, "HomeButton", {-220, -100}, "HOME", level, "Homes", "home");
  level.TwoXRewardButton = &levelButton(clear, "TwoXRewardButton", {0, -185}, "2x REWARD", level, "TwoXReward", "", kit::kButtonSize);
  buildRewardNotices(clear, level);
  level.TaptoContinueNext = &label(clear, "TaptoContinueNext", {220, -145}, {220, 30}, "Tap to continue", 18);
  clear.setActive(false);
  level.LevelClearPanel = &clear;
}

void buildFailPanel(Object& canvas, LevelManager& level) {
  Object& fail = panel(canvas, "LevelFailPanel", "Level failed");
  label(fail, "Reason", {0, 100}, {700, 50}, "", 32).add<FailReasonText>();
  levelButton(fail, "RestartButton", {110, -60}, "RESTART", level, "Restarts", "restart");
  levelButton(fail, "HomeButton", {-110, -60}, "HOME", level, "Homes", "home");
  level.TaptoContinueHome = &label(fail, "TaptoContinueHome", {-110, -110}, {220, 30}, "Tap to continue", 18);
  level.skipLevelButton = &levelButton(fail, "skipLevelButton", {0, -170}, "SKIP LEVEL", level, "SkipLevel", "", kit::kButtonSize);
  fail.setActive(false);
  level.LevelFailPanel = &fail;
}

// Returns the button that opens the settings, bound once they are built (they draw above).
eng::Button& buildPausePanel(Object& canvas, LevelManager& level) {
  Object& pause = panel(canvas, "PausePanel", "Paused");
  levelButton(pause, "ResumeButton", {0, 60}, "RESUME", level, "Resume", "play");
  levelButton(pause, "RestartButton", {110, -40}, "RESTART", level, "Restarts", "restart");
  levelButton(pause, "HomeButton", {-110, -40}, "HOME", level, "Homes", "home");
  eng::Button& open = button(pause, "SettingsButton", {0, -140}, {190, 56}, "SETTINGS", kQuiet);
  pause.setActive(false);
  level.PausePanel = &pause;
  return open;
}

void buildRateUsPanel(Object& canvas, LevelManager& level) {
  Object& rate = panel(canvas, "RateUspanel", "Enjoying the ride?");
  levelButton(rate, "RateButton", {110, -40}, "RATE", level, "rateUsLink", "star");
  levelButton(rate, "CloseButton", {-110, -40}, "LATER", level, "closeRateUs");
  rate.setActive(false);
  level.RateUspanel = &rate;
}

void buildLoadingPanel(Object& canvas, LevelManager& level) {
  Object& loading = panel(canvas, "loadingPanel", "Loading");
  Object& track = element(loading, "LoadingBar", {0, -120}, {700, 26});
  paint(track, kit::kTrack, false);
  Object& bar = stretched(track, "loadingFills");
  eng::Image& fill = paint(bar, kAction, false);
  fill.fillMethod = eng::Image::FillMethod::Horizontal;
  fill.setFillAmount(0);
  level.loadingFills = &fill;
  loading.setActive(false);
  level.loadingPanel = &loading;
}

// The on-screen driving controls: arrow buttons or a steering wheel beside the pedals, and the
// button that switches to the other scheme.
controlChange& buildVehicleCanvas(LevelManager& level, BusStopManager& stops) {
  Object& vehicleCanvas = screenCanvas("VehicleCanvas", -1);  // under every panel of the gameplay canvas
  level.VehicleCanvas = &vehicleCanvas;

  Object& controls = stretched(vehicleCanvas, "ControlsPanel");
  stops.ControlsPanel = &controls;
  const kit::DrivingControls driving = kit::drivingControls(controls, kQuiet);
  auto* brakeRect = driving.brake->get<eng::RectTransform>();

  auto& schemes = vehicleCanvas.add<controlChange>();
  schemes.brake = brakeRect;
  eng::Button& toArrows = button(controls, "arrowButton", {-440, -90}, {150, 44}, "ARROWS", kQuiet);
  toArrows.onClick.bind(vehicleCanvas, "controlChange", "arrows");
  schemes.arrowButton = &toArrows.object();
  eng::Button& toWheel = button(controls, "SteeringButton", {-440, -90}, {150, 44}, "WHEEL", kQuiet);
  toWheel.onClick.bind(vehicleCanvas, "controlChange", "Steering");
  schemes.SteeringButton = &toWheel.object();
  kit::pin(toArrows.object(), {0, 0.5f});  // over the pads, which keep to the left edge
  kit::pin(toWheel.object(), {0, 0.5f});
  // The scheme buttons only matter to players of the on-screen controls: they go with the pads.
  auto* pads = controls.get<eng::PadsVisibility>();
  pads->pads.push_back(&toArrows.object());
  pads->pads.push_back(&toWheel.object());
  return schemes;
}

}  // namespace

SettingsMenu& buildGameplayInterface(LevelManager& level, BusStopManager& stops, Tutorial& tutorial, SoundManager& sound) {
  controlChange& schemes = buildVehicleCanvas(level, stops);

  Object& canvas = screenCanvas("Canvas", 0);
  level.Canvas = &canvas;

  // Later siblings draw on top: HUD, hints, overlays, then the panels (the settings over the
  // pause panel that opens them), loading last of all.
  buildDrivingHud(canvas, level, tutorial);
  buildHints(canvas, tutorial);
  buildCutScene(canvas, stops);
  buildCongrats(canvas, level);
  buildClearPanel(canvas, level);
  buildFailPanel(canvas, level);
  eng::Button& openSettings = buildPausePanel(canvas, level);
  SettingsMenu& settings = buildSettingsPanel(canvas, sound, &schemes);
  openSettings.onClick.bind(settings.object(), "SettingsMenu", "Open");
  buildRateUsPanel(canvas, level);
  buildLoadingPanel(canvas, level);
  return settings;
}
