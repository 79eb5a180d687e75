/*
 * Holds the scene objects that exist once per bus and hands control back and forth between the
 * player and a stop's scene. Boarding calls RemoveControls before the passengers walk and
 * GiveControls once the last is on board; the two mirror each other in door, camera offset and
 * control panel. Objects are picked by vehicle number, which firstFrame reads before it chooses
 * the interior for the screen width.
 */
#include "gameplay/BusStopManager.h"

#include "gameplay/DrivingFeedback.h"

#include "gameplay/BusStop.h"
#include "gameplay/LevelManager.h"
#include "gameplay/LevelProgress.h"
#include "gameplay/SceneRefs.h"
#include "gameplay/Tutorial.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/physics/CarController.h"
#include "platform/physics/ChaseCamera.h"
#include "platform/physics/RigidBody.h"
#include "platform/tween/Tweens.h"

using gameplay::setShown;

void BusStopManager::created() { instance = this; }

void BusStopManager::firstFrame() {
  // Must come first: InteriorWithResolution looks up its objects through busPart, which uses this
  // number.
  currentbus = gameplay::currentVehicle();
  InteriorWithResolution();
  if (BusStop* stop = BusStop::instance.get()) {
    setShown(stop->arrow, "arrow", true);
    setShown(stop->Rectengles, "Rectengles", true);
  }
}

eng::Object* BusStopManager::busPart(const std::vector<eng::Ref<eng::Object>>& perBus, const char* field) const {
  return gameplay::numbered(perBus, currentbus, field);
}

void BusStopManager::animateCameraOffset(float to) {
  eng::Object* cameraObject = LevelManager::instance ? LevelManager::instance->VehicleCamera.get() : nullptr;
  eng::ChaseCamera* camera = cameraObject ? cameraObject->get<eng::ChaseCamera>() : nullptr;
  // Without a camera only the slide is skipped; the callers still handle the door and the
  // controls.
  if (!camera) {
    eng::Log::print("VehicleCamera is Null");
    return;
  }
  eng::tweenFloat(
      *camera, [camera] { return camera->sidewaysOffset; }, [camera](float v) { camera->sidewaysOffset = v; }, to,
      kHandOverSeconds);
}

void BusStopManager::RemoveControls() {
  // Scaling to zero makes the panel vanish while it stays active; GiveControls sets the scale back
  // to 1.
  if (eng::Object* controls = gameplay::required(ControlsPanel, "ControlsPanel")) controls->setLocalScale({0, 0, 0});
  if (eng::Object* leaf = busPart(animatedDoor, "animatedDoor"))
    eng::tweenRotateLocal(*leaf, eng::Vec3{0, kDoorOpenYaw, 0}, kHandOverSeconds);
  DrivingFeedback::cue("door");
  animateCameraOffset(kBoardingCameraOffset);
}

void BusStopManager::GiveControls() {
  if (eng::Object* leaf = busPart(animatedDoor, "animatedDoor"))
    eng::tweenRotateLocal(*leaf, eng::Vec3{0, 0, 0}, kHandOverSeconds);
  DrivingFeedback::cue("door");
  animateCameraOffset(0);
  if (eng::Object* controls = gameplay::required(ControlsPanel, "ControlsPanel")) controls->setLocalScale({1, 1, 1});
  // Undoes the freeze that BusStop applied when it parked the bus, so the bus can be driven again.
  if (eng::CarController* car = eng::CarController::active())
    if (eng::RigidBody* body = car->rigidBody()) body->setKinematic(false);
  LevelManager* level = gameplay::required(LevelManager::instance, "LevelManager");
  // The driving hint is for the first play only, and is held back if the stop just finished also
  // ended the level and the congratulation panel is up.
  if (gameplay::firstPlay() && level && !(level->congratsPanel && level->congratsPanel->activeInHierarchy()))
    if (Tutorial* tutorial = gameplay::required(Tutorial::instance, "Tutorial"))
      setShown(tutorial->RaceTutorial, "RaceTutorial", true);
  if (level) {
    setShown(level->GameplayPanel, "GameplayPanel", true);
    setShown(level->VehicleCanvas, "VehicleCanvas", true);
  }
}

void BusStopManager::Exterior(bool booll) {
  LevelManager* level = gameplay::required(LevelManager::instance, "LevelManager");
  if (!level) return;
  // Takes the vehicle from the level manager at the time of the call, not from currentbus, which
  // was read once in firstFrame.
  const int vehicle = level->currentCar;
  if (eng::Object* body = gameplay::numbered(BusExteriors, vehicle, "BusExteriors")) body->setActive(booll);
  eng::Log::print("exterior");
  eng::Log::print("current buss" + std::to_string(vehicle));
}

namespace {
// Which interior variant fits a screen width: {Interior12_25_19_800, Interior21, Interior24_29_23}.
struct InteriorChoice {
  int fromWidth;
  bool variant12, variant21, variant24;
};
// Rows must stay in ascending width, because the last row that fits wins. A width of 2340 passes
// 800 and 2160 and gets variant21; 2560 goes back to variant12, and from 2960 on it is variant24.
constexpr InteriorChoice kInteriors[] = {
    {800, true, false, false},   {2160, false, true, false}, {2400, false, false, true},
    {2560, true, false, false},  {2960, false, false, true},
};
}  // namespace

void BusStopManager::InteriorWithResolution() {
  eng::Log::print("InteriorWithResolution CALLED");
  const int width = eng::Engine::current().device.screenWidth;
  const InteriorChoice* choice = nullptr;
  for (const auto& c : kInteriors)
    if (width >= c.fromWidth) choice = &c;
  if (!choice) return;  // narrower screens keep the interiors as authored
  // Each variant is switched on or off explicitly, so whatever was active in the scene before,
  // just the chosen one remains among those that are present.
  if (eng::Object* o = busPart(Interior12_25_19_800, "Interior12_25_19_800")) o->setActive(choice->variant12);
  if (eng::Object* o = busPart(Interior21, "Interior21")) o->setActive(choice->variant21);
  if (eng::Object* o = busPart(Interior24_29_23, "Interior24_29_23")) o->setActive(choice->variant24);
}

ENG_REGISTER_TYPE(BusStopManager);

// currentbus is read-only here, so the number that selects the per-bus objects cannot be changed
// through reflection.
void BusStopManager::reflect(eng::TypeBuilder<BusStopManager>& t) {
  t.instance(&instance)
      .field("myBus", &BusStopManager::myBus)
      .field("ControlsPanel", &BusStopManager::ControlsPanel)
      .field("door", &BusStopManager::door)
      .field("animatedDoor", &BusStopManager::animatedDoor)
      .field("BlackCutScene", &BusStopManager::BlackCutScene)
      .field("characters", &BusStopManager::characters)
      .readOnly<int>("currentbus", [](const BusStopManager& m) { return m.currentbus; })
      .field("BusExteriors", &BusStopManager::BusExteriors)
      .field("Interior24_29_23", &BusStopManager::Interior24_29_23)
      .field("Interior12_25_19_800", &BusStopManager::Interior12_25_19_800)
      .field("Interior21", &BusStopManager::Interior21)
      .field("AllPersonsInBus", &BusStopManager::AllPersonsInBus)
      .op("RemoveControls", &BusStopManager::RemoveControls)
      .op("GiveControls", &BusStopManager::GiveControls)
      .op("Exterior", &BusStopManager::Exterior)
      .op("InteriorWithResolution", &BusStopManager::InteriorWithResolution);
}
