/*
 * Starts and runs one level. The first frame resets the state, places the bus, copies in the
 * template and, outside classic mode, sets up the countdown; from then on each physics step takes
 * time off this level's entry in LevelsTimes until the route is cleared or the level fails. The
 * flags levelStart, canFail and clearBegun are shared with the outcome methods and decide whether
 * the clock runs and whether a failure counts. currentCar and RepeatingLevel have to be set before
 * the code that places the bus and picks the cameras.
 */
#include "gameplay/LevelManager.h"

#include "gameplay/AdsCalls.h"
#include "gameplay/BusStopManager.h"
#include "gameplay/CountdownText.h"
#include "gameplay/FailReason.h"
#include "gameplay/LevelProgress.h"
#include "menu/MainManager.h"
#include "gameplay/SceneRefs.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/physics/RigidBody.h"
#include "platform/tween/Tweens.h"
#include "services/VersionCode.h"
#include "state/PrefKeys.h"

using gameplay::numbered;
using gameplay::setShown;

namespace {

void exterior(bool shown) {
  if (BusStopManager* m = gameplay::required(BusStopManager::instance, "BusStopManager")) m->Exterior(shown);
}
}  // namespace

void LevelManager::created() { instance = this; }

// The level start sequence.
void LevelManager::firstFrame() {
  // RemoveAd stores this 1, so a player who has removed the adverts no longer sees the pin and the
  // button.
  if (eng::prefs().getInt(keys::AdsUnlock, 0) == 1) {
    setShown(pin, "pin", false);
    setShown(adBtn, "adBtn", false);
  }
  currentCar = gameplay::currentVehicle();
  levelStart = true;
  // NextLevel switches the default to real time on its way out, so each level start puts it back
  // to game time.
  eng::setDefaultTimeMode(eng::TimeMode::Game);
  // Drawn once, before SetLevel, so that the spawn point and the copied template come from the
  // same number. The bounds are 10 and 29 + 1 = 30, the upper one left out, which makes 29 the
  // highest draw. Levels up to 29 ignore the result.
  RepeatingLevel = rand.range(kFirstRepeatedTemplate, kOwnTemplates + 1);
  canFail = true;
  eng::Engine::current().setTimeScale(1);
  isPaused = false;

  setShown(LevelClearPanel, "LevelClearPanel", false);
  setShown(LevelFailPanel, "LevelFailPanel", false);
  setShown(Canvas, "Canvas", true);
  setShown(GameplayPanel, "GameplayPanel", true);
  canClear = true;
  setShown(secondsStars, "secondsStars", false);
  setShown(TwoXRewardButton, "TwoXRewardButton", true);
  setShown(VehicleCamera, "VehicleCamera", true);
  exterior(true);
  fps = false;

  // Level 1 has no interior view: the button stays in place but cannot be seen or pressed.
  if (eng::Object* button = gameplay::required(ChangeCam, "ChangeCam"))
    button->setLocalScale(gameplay::levelNumber() >= 2 ? eng::Vec3{1, 1, 1} : eng::Vec3{0, 0, 0});

  SetLevel();
  // The way out of a pause doubles as the start of driving: it applies the driving view, starts
  // the music and hides the pause panel.
  Resume();

  VersionCode* events = VersionCode::instance.get();
  if (gameplay::classicMode()) {
    setShown(TimeTextParent, "TimeTextParent", false);
    isMode2 = false;
    if (events) events->ClassicLevelStart(gameplay::levelNumber());
  } else {
    // Level 60 has no countdown of its own and plays level 59's, as level 59 for the whole run.
    if (MainManager::levelIndex >= kLastLevel) MainManager::levelIndex = MainManager::levelIndex - 1;
    // Looked up after the index is lowered, so a run entered as level 60 uses entry 59 here and in
    // every later step.
    if (float* remaining = remainingTime()) {
      // Has to be set before showCountdown, which divides by it. It keeps the full time while the
      // entry itself runs down.
      TotalTime = *remaining;
      showCountdown(TotalTime);  // the labels start at the full time, not at their authored text
    } else {
      eng::Log::error("LevelsTimes has no countdown for level " + std::to_string(gameplay::levelNumber()));
    }
    setShown(TimeTextParent, "TimeTextParent", true);
    isMode2 = true;
    if (events) events->TimeLevelStart(gameplay::levelNumber());
  }
  gameplay::withAds([](AdsManager& ads) {
    ads.HideLargeBanner();
    ads.ShowSmallBanner(2);
  });
  if (events) events->Gameplay();
}

// Starts placing the bus, copies one template into the scene and writes the level's own number on
// the label. Level 35 with a draw of 14 builds template 14 but is still labelled 35.
void LevelManager::SetLevel() {
  startRoutine(SpawnCar(), "SpawnCar");
  const int level = gameplay::levelNumber();
  eng::Log::print("Current Levelgawefawg : " + std::to_string(level));
  if (level > kOwnTemplates) {
    if (eng::Object* t = numbered(Levels, RepeatingLevel, "Levels")) eng::Object::instantiate(*t);
    eng::Log::print("Repeating levle " + std::to_string(RepeatingLevel));
  } else if (!Levels.empty()) {
    if (eng::Object* t = numbered(Levels, level, "Levels")) eng::Object::instantiate(*t);
  }
  if (eng::Text* label = gameplay::required(curent_level_text, "curent_level_text")) label->text = std::to_string(level);
  gameplay::withAds([](AdsManager& ads) { ads.HideLargeBanner(); });
}

// Level 12 gives just {12}, while level 30 gives the twenty numbers from 10 to 29. A level below 1
// fails the first test and gets the same twenty.
std::vector<int> LevelManager::templatesFor(int level) {
  if (level >= 1 && level <= kOwnTemplates) return {level};
  std::vector<int> drawn;
  for (int t = kFirstRepeatedTemplate; t <= kOwnTemplates; ++t) drawn.push_back(t);
  return drawn;
}

// Level 12 gives 12, and level 40 with a draw of 17 gives 17. SpawnCar picks the spawn point by
// this number, so it must agree with the choice SetLevel makes between Levels entries.
int LevelManager::templateNumber() const {
  const int level = gameplay::levelNumber();
  return level > kOwnTemplates ? RepeatingLevel : level;
}

// Switches every bus off, then the selected one on, and moves it to the spawn point of the
// template in play. A missing spawn point leaves the bus active where it stands. The spawn points
// are hidden last, after their pose has been read; with vehicle 1 after the first play that
// happens a second later.
eng::Routine LevelManager::SpawnCar() {
  for (auto& car : myCars)
    if (car) car->setActive(false);
  const int vehicle = gameplay::currentVehicle();
  eng::Object* bus = numbered(myCars, vehicle, "myCars");
  eng::Object* spawn = numbered(SpawnPoints, templateNumber(), "SpawnPoints");
  if (bus) {
    bus->setActive(true);
    if (spawn) {
      // The physics body is moved as well as the object, so that both agree on where the bus
      // starts.
      if (auto* body = bus->get<eng::RigidBody>()) body->teleport(spawn->position(), spawn->rotation());
      bus->setPosition(spawn->position());
      bus->setLocalRotation(spawn->localRotation());
    }
  }
  if (vehicle == 1) {
    if (!gameplay::firstPlay()) {
      setShown(ChangeCam, "ChangeCam", true);
      // Counted in real time, so a pause during this second does not hold the routine up.
      co_await eng::realSeconds(1);
    } else {
      setShown(ChangeCam, "ChangeCam", false);
    }
  }
  for (auto& point : SpawnPoints)
    if (point) point->setActive(false);
}

void LevelManager::frame() {
  // Read per frame, not per physics step, so a press in a frame without a step still counts;
  // paused (no physics) it does nothing, as before. A developer key only: on a desktop
  // keyboard F sits beside the steering key D.
  if (eng::Engine::current().app.developerKeys && eng::Input::current().keyDown("F") && eng::gameTime().scale > 0) {
    // Noted before the call, because LevelFailed takes no reason of its own.
    gameplay::noteFailReason("Failed with the developer key");
    LevelFailed();
  }
}

void LevelManager::physicsStep() {
  // The clock stops once the last stop is served: a finished route cannot run out of time.
  if (isMode2 && levelStart && !clearBegun) TimeBased();
}

// Returns a pointer into LevelsTimes itself, so what TimeBased subtracts stays subtracted. The
// pointer holds only while the vector is not resized, so it is fetched again for each step. With
// 60 entries, levels 0 to 59 pass the check and level 60 gets null.
float* LevelManager::remainingTime() {
  const int level = gameplay::levelNumber();
  if (level < 0 || static_cast<size_t>(level) >= LevelsTimes.size()) return nullptr;
  return &LevelsTimes[static_cast<size_t>(level)];
}

// Writes the seconds used, the time left and the timer's fill. The fill works out as remaining /
// TotalTime: with 30 of 120 seconds left, 30 * 100 / 120 is 25, 100 - 25 is 75, and 1 - 0.75 fills
// a quarter. TotalTime must therefore be set and not zero.
void LevelManager::showCountdown(float remaining) {
  if (eng::Text* label = gameplay::required(timeTook, "timeTook")) label->text = gameplay::wholeSeconds(timeTookFloat);
  if (eng::Text* label = gameplay::required(myTime, "myTime")) label->text = gameplay::minutesSeconds(remaining);
  if (eng::Image* timer = gameplay::required(TimerImage, "TimerImage"))
    timer->setFillAmount(1.0f - (100.0f - remaining * 100.0f / TotalTime) / 100.0f);
}

// Moves one physics step's time from the time left to the time used, then redraws the labels. The
// labels are updated before the test, so the step that ends the level is still shown.
void LevelManager::TimeBased() {
  float* remaining = remainingTime();
  if (!remaining) return;  // reported at level start
  const float dt = eng::gameTime().delta;
  timeTookFloat += dt;
  *remaining -= dt;
  showCountdown(*remaining);
  if (*remaining <= 0 && canFail) {
    gameplay::noteFailReason(gameplay::kTimeIsUp);
    // Has to run while canFail is still true, as LevelFailed returns without showing its panel
    // once the flag is false.
    LevelFailed();
    // LevelFailed has already cleared both flags; levelStart is the one that keeps physicsStep
    // from counting on.
    levelStart = false;
    canFail = false;
  }
}

// --- cameras -------------------------------------------------------------------------------

eng::Object* LevelManager::interiorCamera() const { return numbered(FPSCam, currentCar, "FPSCam"); }

// Clearing fps keeps ChangeCamera in step, so that its next press goes inside the bus again.
void LevelManager::showChaseView() {
  setShown(VehicleCamera, "VehicleCamera", true);
  if (eng::Object* cam = interiorCamera()) cam->setActive(false);
  exterior(true);
  fps = false;
}

// Toggles on fps. On level 2, the first press turns the chase camera off and the selected bus's
// interior camera on, and the second one goes back through showChaseView.
void LevelManager::ChangeCamera() {
  // Level 1 has no interior view, so there the button keeps the chase view.
  if (fps || gameplay::levelNumber() == 1) {
    showChaseView();
    return;
  }
  setShown(VehicleCamera, "VehicleCamera", false);
  if (eng::Object* cam = interiorCamera()) cam->setActive(true);
  fps = true;
  exterior(false);  // the cabin view sees out through where the body would be
}

// Swaps the cameras only. Unlike ChangeCamera, it and BackCamera leave fps and the exterior body
// as they were.
void LevelManager::FrontCamera() {
  setShown(VehicleCamera, "VehicleCamera", false);
  if (eng::Object* cam = interiorCamera()) cam->setActive(true);
}

void LevelManager::BackCamera() {
  setShown(VehicleCamera, "VehicleCamera", true);
  if (eng::Object* cam = interiorCamera()) cam->setActive(false);
}

void LevelManager::HornPlay() {
  if (eng::AudioSource* horn = gameplay::required(Hornn, "Hornn")) horn->play();
}

ENG_REGISTER_TYPE(LevelManager);

// The quoted names are how members are reached from outside the class, so renaming a member does
// not mean its string can change too. clearBegun is exposed for reading only, which leaves
// LevelClear as the one place that sets it.
void LevelManager::reflect(eng::TypeBuilder<LevelManager>& t) {
  t.instance(&instance)
      .field("curent_level_text", &LevelManager::curent_level_text)
      .field("CoinText", &LevelManager::CoinText)
      .field("myCars", &LevelManager::myCars)
      .field("SpawnPoints", &LevelManager::SpawnPoints)
      .field("loadingPanel", &LevelManager::loadingPanel)
      .field("loadingFills", &LevelManager::loadingFills)
      .field("music", &LevelManager::music)
      .field("MainCamera", &LevelManager::MainCamera)
      .field("VehicleCamera", &LevelManager::VehicleCamera)
      .field("FPSCam", &LevelManager::FPSCam)
      .field("ChangeCam", &LevelManager::ChangeCam)
      .field("congratsPanel", &LevelManager::congratsPanel)
      .field("BusGive", &LevelManager::BusGive)
      .field("BusGavee", &LevelManager::BusGavee)
      .field("Levels", &LevelManager::Levels)
      .field("LevelsTimes", &LevelManager::LevelsTimes)
      .field("TimerImage", &LevelManager::TimerImage)
      .field("Canvas", &LevelManager::Canvas)
      .field("secondsStars", &LevelManager::secondsStars)
      .field("TwoXRewardButton", &LevelManager::TwoXRewardButton)
      .field("TimeTextParent", &LevelManager::TimeTextParent)
      .field("TaptoContinueHome", &LevelManager::TaptoContinueHome)
      .field("TaptoContinueNext", &LevelManager::TaptoContinueNext)
      .field("NextButton", &LevelManager::NextButton)
      .field("skipLevelButton", &LevelManager::skipLevelButton)
      .field("RateUspanel", &LevelManager::RateUspanel)
      .field("PausePanel", &LevelManager::PausePanel)
      .field("LevelClearPanel", &LevelManager::LevelClearPanel)
      .field("LevelFailPanel", &LevelManager::LevelFailPanel)
      .field("GameplayPanel", &LevelManager::GameplayPanel)
      .field("VehicleCanvas", &LevelManager::VehicleCanvas)
      .field("timeTookFloat", &LevelManager::timeTookFloat)
      .field("TotalTime", &LevelManager::TotalTime)
      .field("canClear", &LevelManager::canClear)
      .field("canFail", &LevelManager::canFail)
      .field("isPaused", &LevelManager::isPaused)
      .field("isMode2", &LevelManager::isMode2)
      .field("timeTook", &LevelManager::timeTook)
      .field("myTime", &LevelManager::myTime)
      .field("Hornn", &LevelManager::Hornn)
      .field("RepeatingLevel", &LevelManager::RepeatingLevel)
      .field("currentCar", &LevelManager::currentCar)
      .field("adBtn", &LevelManager::adBtn)
      .field("pin", &LevelManager::pin)
      .field("levelStart", &LevelManager::levelStart)
      .field("levelClearCoins", &LevelManager::levelClearCoins)
      .field("doubleRewardedPanel", &LevelManager::doubleRewardedPanel)
      .field("doubleRewardTxt", &LevelManager::doubleRewardTxt)
      .field("fps", &LevelManager::fps)
      .field("rateUsAddress", &LevelManager::rateUsAddress)
      .readOnly<bool>("clearBegun", [](const LevelManager& m) { return m.clearBegun; })
      .op("SetLevel", &LevelManager::SetLevel)
      .op("SpawnCar", &LevelManager::SpawnCar)
      .op("TimeBased", &LevelManager::TimeBased)
      .op("ChangeCamera", &LevelManager::ChangeCamera)
      .op("FrontCamera", &LevelManager::FrontCamera)
      .op("BackCamera", &LevelManager::BackCamera)
      .op("HornPlay", &LevelManager::HornPlay)
      .op("LevelClear", &LevelManager::LevelClear)
      .op("clearWaitForCongrats", &LevelManager::clearWaitForCongrats)
      .op("ForSecondsStars", &LevelManager::ForSecondsStars)
      .op("LevelFailed", &LevelManager::LevelFailed)
      .op("Pause", &LevelManager::Pause)
      .op("Resume", &LevelManager::Resume)
      .op("Restarts", &LevelManager::Restarts)
      .op("Homes", &LevelManager::Homes)
      .op("NextLevel", &LevelManager::NextLevel)
      .op("GiveCoins", &LevelManager::GiveCoins)
      .op("SkipLevel", &LevelManager::SkipLevel)
      .op("skipNextttt", &LevelManager::skipNextttt)
      .op("TwoXReward", &LevelManager::TwoXReward)
      .op("_TwoXReward", &LevelManager::_TwoXReward)
      .op("show2XrewarPanelVideo", &LevelManager::show2XrewarPanelVideo)
      .op("_show2XrewardPanelVideo", &LevelManager::_show2XrewardPanelVideo)
      .op("WatchVideoForBus", &LevelManager::WatchVideoForBus)
      .op("RemoveAd", &LevelManager::RemoveAd)
      .op("rateUsLink", &LevelManager::rateUsLink)
      .op("closeRateUs", &LevelManager::closeRateUs)
      .op("loadScene", &LevelManager::loadScene)
      .op("loadSceneOnNext", &LevelManager::loadSceneOnNext);
}
