/*
 * Plays the scene at a stop once the bus drives into its trigger. At a pick stop the passengers
 * made in firstFrame walk to the door after a short wait, and each finished walk calls
 * PersonSitted; the last one moves the route on and returns the controls. At a drop stop two
 * routines run side by side, one sending the passengers out, the other moving the route on after a
 * fixed time. Passengers travel between stops in BusStopManager's AllPersonsInBus, which boarding
 * fills and leaving reads.
 */
#include "gameplay/BusStop.h"

#include "gameplay/AllBusStop.h"
#include "gameplay/BusStopManager.h"
#include "gameplay/DrivingFeedback.h"
#include "gameplay/LevelRecord.h"
#include "gameplay/LevelManager.h"
#include "gameplay/LevelProgress.h"
#include "gameplay/SceneRefs.h"
#include "gameplay/Tutorial.h"
#include "menu/SoundManager.h"
#include "platform/engine/Animator.h"
#include "platform/engine/EnumNames.h"
#include "platform/engine/Log.h"
#include "platform/physics/CarController.h"
#include "platform/physics/RigidBody.h"
#include "platform/tween/Tweens.h"

using gameplay::required;
using gameplay::setShown;

namespace {
constexpr eng::EnumNames<BusStop::BusStopType, 2> kTypes{
    {{{BusStop::BusStopType::Pick, "Pick"}, {BusStop::BusStopType::Drop, "Drop"}}}};
constexpr double kFaceStopSeconds = 1;
constexpr double kFaceDoorSeconds = 0.3;
constexpr double kFaceSpotSeconds = 0.5;
constexpr int kBoardingSlowdown = 1;  // seconds each boarding walk takes longer than the one before
constexpr int kLeavingSlowdown = 3;

void startWalking(eng::Object& passenger) {
  if (auto* animator = passenger.getInChildren<eng::Animator>(true)) animator->setBool("isWalking", true);
}

void showCutScene(bool on) {
  if (BusStopManager* manager = required(BusStopManager::instance, "BusStopManager"))
    setShown(manager->BlackCutScene, "BlackCutScene", on);
}

void playStopSound() {
  if (SoundManager* sound = required(SoundManager::instance, "SoundManager")) sound->PlayAudio(0);
}
}  // namespace

// Each stop overwrites the one before, so instance is the stop created last and not necessarily
// the one the bus is at.
void BusStop::created() { instance = this; }

void BusStop::firstFrame() {
  // Read before the early return, because drop stops need the vehicle number for parking too.
  currentCar = gameplay::currentVehicle();
  if (busStopTypes == BusStopType::Drop) return;
  eng::Log::print("OnlyPick");
  BusStopManager* manager = required(BusStopManager::instance, "BusStopManager");
  if (!manager) return;
  for (size_t i = 0; i < PersonsPosition.size(); ++i) {
    eng::Object* spot = PersonsPosition[i].get();
    eng::Object* character = gameplay::entry(manager->characters, static_cast<int>(i), "characters");
    // Spot i gets a copy of character i. A pair with either side missing is skipped, so
    // BusStopPassengers can be shorter than PersonsPosition.
    if (!spot || !character) continue;
    eng::Object& passenger = eng::Object::instantiate(*character);
    passenger.setPosition(spot->position());
    passenger.setRotation(spot->localRotation());
    BusStopPassengers.emplace_back(&passenger);
  }
  if (eng::Object* marker = required(Rectengles, "Rectengles"))
    for (auto& p : BusStopPassengers) eng::tweenLookAt(*p, marker->position(), kFaceStopSeconds);
}

void BusStop::triggerEnter(eng::Object& other) {
  if (other.tag != "Player" || entered) return;
  entered = true;
  if (gameplay::firstPlay()) {
    if (Tutorial* tutorial = required(Tutorial::instance, "Tutorial")) {
      tutorial->finishRace();
      setShown(tutorial->brakeTutorial, "brakeTutorial", false);
    }
  }
  LevelManager* level = required(LevelManager::instance, "LevelManager");
  if (level && level->fps) level->showChaseView();
  DrivingFeedback::cue("brake_hiss");  // the bus pulls up at the stop
  // The arrival speed is recorded before the scene below parks and freezes the bus.
  if (LevelRecord* record = LevelRecord::instance.get())
    if (const auto* car = other.get<eng::CarController>()) record->stopEntered(car->speed());
  if (busStopTypes == BusStopType::Drop) MovePersonsFromBus();
  else MovePersonsToBus();
  // At a pick stop, GiveControls shows both panels again after the last passenger has boarded.
  if (level) {
    setShown(level->GameplayPanel, "GameplayPanel", false);
    setShown(level->VehicleCanvas, "VehicleCanvas", false);
  }
}

// --- parking -------------------------------------------------------------------------------

void BusStop::parkAt(const eng::Ref<eng::Object>& spotRef, const char* field) {
  BusStopManager* manager = required(BusStopManager::instance, "BusStopManager");
  eng::Object* spot = required(spotRef, field);
  eng::Object* bus = manager && spot ? gameplay::numbered(manager->myBus, currentCar, "myBus") : nullptr;
  if (!bus) return;
  // Only x and z come from the spot; the bus keeps its own height. A spot at (10, 0, 40) and a bus
  // at height 1.2 give (10, 1.2, 40).
  const eng::Vec3 at = spot->position();
  bus->setPose({at.x, bus->position().y, at.z}, spot->rotation());
}

void BusStop::SetBusPositionATpick() { parkAt(BusPositionAtPickup, "BusPositionAtPickup"); }
void BusStop::SetBusPositionAtDrop() { parkAt(BusPositionAtDrop, "BusPositionAtDrop"); }

// A kinematic body is not moved by forces, so the bus holds its place during the scene. After
// boarding, GiveControls releases it.
void BusStop::freezeBus(bool frozen) {
  if (eng::CarController* car = eng::CarController::active())
    if (eng::RigidBody* body = car->rigidBody()) body->setKinematic(frozen);
}

// --- boarding ------------------------------------------------------------------------------

void BusStop::MovePersonsToBus() {
  showCutScene(true);
  playStopSound();
  SetBusPositionATpick();
  setShown(arrow, "arrow", false);
  setShown(Rectengles, "Rectengles", false);
  freezeBus(true);
  startRoutine(MovePersonToBusWait(), "MovePersonToBusWait");
}

eng::Routine BusStop::MovePersonToBusWait() {
  co_await eng::realSeconds(kSceneStartSeconds);
  BusStopManager* manager = required(BusStopManager::instance, "BusStopManager");
  if (!manager) co_return;
  // Opens the door and takes the controls away before the first passenger sets off.
  manager->RemoveControls();
  eng::Object* doorPoint = gameplay::numbered(manager->door, currentCar, "door");
  if (!doorPoint) co_return;
  // The walks finish long after this routine has ended, so the callback holds a reference it can
  // test in case the stop is gone by then.
  eng::Ref<BusStop> self(this);
  for (auto& passenger : BusStopPassengers) {
    if (!passenger) continue;
    // The passengers start together but each walks a second longer than the one before: from the
    // default 5 the walks take 6, 7 and 8 seconds. They arrive in list order, one at a time, which
    // PersonSitted relies on.
    PersonMovementSpeed += kBoardingSlowdown;
    startWalking(*passenger);
    eng::tweenLookAt(*passenger, doorPoint->position(), kFaceDoorSeconds);
    eng::tweenMove(*passenger, doorPoint->position(), PersonMovementSpeed).onComplete([self] {
      if (self) self->PersonSitted();
    });
  }
}

// Boards the next passenger by count, not by who arrived: PersionSitted is both the number on
// board and the index of the next one.
void BusStop::PersonSitted() {
  BusStopManager* manager = required(BusStopManager::instance, "BusStopManager");
  if (!manager) return;
  // Guards the index below. It also catches calls after the last boarding, when the list has been
  // emptied but the count remains.
  if (PersionSitted >= static_cast<int>(BusStopPassengers.size())) {
    eng::Log::error("PersonSitted: every passenger of " + object().path() + " has already boarded");
    return;
  }
  eng::Object* passenger = BusStopPassengers[static_cast<size_t>(PersionSitted)].get();
  if (passenger) {
    // The manager's list is how a later drop stop finds this passenger; the bus becomes the parent
    // so that the hidden passenger rides along.
    manager->AllPersonsInBus.emplace_back(passenger);
    if (eng::Object* bus = gameplay::numbered(manager->myBus, currentCar, "myBus")) passenger->setParent(bus, true);
    passenger->setActive(false);
    DrivingFeedback::cue("step");
  }
  ++PersionSitted;
  // With three passengers the first two calls end here, and the third goes on to close the scene.
  if (PersionSitted != static_cast<int>(BusStopPassengers.size())) return;
  showCutScene(false);
  // Comes before GiveControls because moving past the last stop clears the level, and GiveControls
  // checks the congratulation panel before showing a tutorial.
  if (AllBusStop* route = required(AllBusStop::instance, "AllBusStop")) route->ActivateNextBusStop();
  manager->GiveControls();
  BusStopPassengers.clear();
}

// --- leaving -------------------------------------------------------------------------------

void BusStop::MovePersonsFromBus() {
  showCutScene(true);
  SetBusPositionAtDrop();
  freezeBus(true);
  setShown(arrow, "arrow", false);
  setShown(Rectengles, "Rectengles", false);
  startRoutine(MovepersonFromBusWait(), "MovepersonFromBusWait");
  // Runs on its own clock and does not wait for the walks: the passengers set off after 2 s and
  // the route moves on after 6 s, however long the walks take.
  startRoutine(ActivateNextWait(), "ActivateNextWait");
}

eng::Routine BusStop::MovepersonFromBusWait() {
  playStopSound();
  co_await eng::realSeconds(kSceneStartSeconds);
  BusStopManager* manager = required(BusStopManager::instance, "BusStopManager");
  if (!manager) co_return;
  const auto passengers = manager->AllPersonsInBus;
  for (size_t i = 0; i < passengers.size(); ++i) {
    eng::Object* passenger = passengers[i].get();
    eng::Object* spot = gameplay::entry(PersonsPosition, static_cast<int>(i), "PersonsPosition");
    // Passenger i goes to spot i; one without a spot stays hidden on the bus.
    if (!passenger || !spot) continue;
    eng::Log::print("drop from bus");
    // PersonSitted switched the passenger off on boarding, so it must be active again before it
    // can be seen walking.
    passenger->setActive(true);
    eng::tweenLookAt(*passenger, spot->position(), kFaceSpotSeconds);
    // From the default 5 the walks take 8, 11 and 14 seconds, so the passengers reach their spots
    // one after another.
    PersonMovementSpeed += kLeavingSlowdown;
    startWalking(*passenger);
    eng::tweenMove(*passenger, spot->position(), PersonMovementSpeed);
    // Detached from the bus, so that a passenger is not carried along when it drives off.
    passenger->setParent(nullptr, true);
  }
}

eng::Routine BusStop::ActivateNextWait() {
  co_await eng::realSeconds(kDropSceneSeconds);
  if (AllBusStop* route = required(AllBusStop::instance, "AllBusStop")) route->ActivateNextBusStop();
  showCutScene(false);
}

// --- reflection ----------------------------------------------------------------------------

std::string BusStop::typeName() const { return kTypes.name(busStopTypes); }
std::string BusStop::trySetTypeName(std::string name) { return kTypes.assign(name, busStopTypes); }

ENG_REGISTER_TYPE(BusStop);

// The stop type is exposed as text through kTypes. PersionSitted and entered can be read but not
// set; the scene methods are callable directly, and such a call does not go through the entered
// check in triggerEnter.
void BusStop::reflect(eng::TypeBuilder<BusStop>& t) {
  t.instance(&instance)
      .field("PersonsPosition", &BusStop::PersonsPosition)
      .property("busStopTypes", &BusStop::typeName, &BusStop::trySetTypeName)
      .field("PersonMovementSpeed", &BusStop::PersonMovementSpeed)
      .readOnly<int>("PersionSitted", [](const BusStop& s) { return s.PersionSitted; })
      .field("BusPositionAtPickup", &BusStop::BusPositionAtPickup)
      .field("BusPositionAtDrop", &BusStop::BusPositionAtDrop)
      .field("arrow", &BusStop::arrow)
      .field("Rectengles", &BusStop::Rectengles)
      .field("BusStopPassengers", &BusStop::BusStopPassengers)
      .field("currentCar", &BusStop::currentCar)
      .readOnly<bool>("entered", [](const BusStop& s) { return s.entered; })
      .op("MovePersonsToBus", &BusStop::MovePersonsToBus)
      .op("MovePersonsFromBus", &BusStop::MovePersonsFromBus)
      .op("MovePersonToBusWait", &BusStop::MovePersonToBusWait)
      .op("MovepersonFromBusWait", &BusStop::MovepersonFromBusWait)
      .op("ActivateNextWait", &BusStop::ActivateNextWait)
      .op("SetBusPositionATpick", &BusStop::SetBusPositionATpick)
      .op("SetBusPositionAtDrop", &BusStop::SetBusPositionAtDrop)
      .op("PersonSitted", &BusStop::PersonSitted);
}
