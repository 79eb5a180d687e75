/*
 * Assembles a playable street from plain boxes and capsules: the town, the buses, the passengers
 * and the numbered level templates. The entry function at the end runs the builders in turn, and
 * all but the street builder append what they make to the GameplayContent it returns. Position in
 * a list is what links a bus to its door, camera and seats. Stops, brake zones and barriers live
 * inside the templates, whose shared parent is switched off once they are built. The street runs
 * along z, with x = 0 at its middle.
 */
#include <string>

#include "gameplay/AllBusStop.h"
#include "gameplay/BusStop.h"
#include "gameplay/FailedColliderss.h"
#include "gameplay/OnlyDrop.h"
#include "gameplay/ResetCars.h"
#include "gameplay/starctBrakeTutorial.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Camera.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/physics/Colliders.h"
#include "scenes/CityBus.h"
#include "scenes/GameplayContent.h"

namespace {

using eng::Color;
using eng::Object;
using eng::Vec3;

// Vehicles and templates are numbered from 1, while the lists they go into are indexed from 0.
constexpr int kVehicles = 6;
constexpr int kTemplates = 29;
constexpr int kPassengerTemplates = 6;
constexpr float kStopSpacing = 45;  // stops stand at z = 45, 90, 135 along the street
constexpr float kKerbX = 6.5f;      // passengers wait on the pavement right of the street
constexpr float kParkingX = 1.5f;

Object& mesh(const std::string& name, Object* parent, Vec3 at, eng::MeshShape shape, Vec3 size, Color c) {
  Object& o = Object::create(name, parent);
  o.setLocalPosition(at);
  auto& m = o.add<eng::MeshRenderer>();
  m.shape = shape;
  m.size = size;
  m.color = c;
  return o;
}

Object& solid(const std::string& name, Object* parent, Vec3 at, Vec3 size, Color c, const std::string& tag = "Untagged") {
  Object& o = mesh(name, parent, at, eng::MeshShape::Box, size, c);
  o.tag = tag;
  o.add<eng::BoxCollider>().size = size;
  return o;
}

Object& trigger(const std::string& name, Object* parent, Vec3 at, Vec3 size) {
  Object& o = Object::create(name, parent);
  o.setLocalPosition(at);
  auto& box = o.add<eng::BoxCollider>();
  box.size = size;
  // Raises the box by half its height so that the object's origin is at its foot: a 4 m high
  // trigger placed at y = 0 spans 0 to 4 m.
  box.center = {0, size.y / 2, 0};
  box.isTrigger = true;
  return o;
}

void buildStreet() {
  Object& town = Object::create("Town");
  // The top face lies at y = 0 (-0.5 plus half of 1), the level other heights are measured from.
  // The street and pavement below are meshes without colliders, so wheels roll on this box.
  solid("Ground", &town, {0, -0.5f, 60}, {200, 1, 320}, {0.32f, 0.45f, 0.28f});
  mesh("Street", &town, {0, 0.01f, 60}, eng::MeshShape::Box, {10, 0.02f, 320}, {0.25f, 0.25f, 0.27f});
  mesh("Pavement", &town, {kKerbX + 1, 0.05f, 60}, eng::MeshShape::Box, {5, 0.1f, 320}, {0.6f, 0.6f, 0.58f});
  for (int i = 0; i < 6; ++i) {
    // Centres run from z = -10 to 165; blocks 24 m long at 35 m steps leave gaps of 11 m.
    const float z = -10 + 35.0f * i;
    solid("BlockEast" + std::to_string(i), &town, {18, 6, z}, {10, 12, 24}, {0.7f, 0.62f, 0.5f}, "Env");
    solid("BlockWest" + std::to_string(i), &town, {-18, 8, z}, {10, 16, 24}, {0.55f, 0.6f, 0.7f}, "Env");
  }
}

// --- buses ---------------------------------------------------------------------------------

Color busColour(int vehicle) {
  static constexpr Color kColours[kVehicles] = {{0.9f, 0.75f, 0.1f}, {0.2f, 0.45f, 0.85f}, {0.85f, 0.2f, 0.2f},
                                                {0.2f, 0.7f, 0.35f}, {0.95f, 0.95f, 0.95f}, {0.55f, 0.3f, 0.7f}};
  // Accepts 1 to kVehicles only: 0 or 7 would read outside the table.
  return kColours[vehicle - 1];
}

// Appends exactly one entry to each bus list, so vehicle v is at index v - 1 in all of them.
// Skipping one list for one bus would pair later buses with the wrong parts. All buses are built
// on the same spot and overlap there, which is why each ends up inactive.
void buildBus(int vehicle, GameplayContent& c) {
  Object& bus = spawnCityBus("Bus" + std::to_string(vehicle), {0, 0, 0}, 0);
  bus.add<ResetCars>();
  const eng::VehicleSettings s = cityBusSettings();
  Object& body = mesh("Exterior", &bus, s.chassisCenter, eng::MeshShape::Box, s.chassisSize, busColour(vehicle));
  Object& door = Object::create("Door", &bus);
  // Just outside the body, whose side is at 1.275 m (half of 2.55), and ahead of the front axle at
  // 3.3 m.
  door.setLocalPosition({1.4f, 0.1f, 4.2f});
  Object& leaf = mesh("DoorLeaf", &bus, {1.3f, 1.5f, 4.2f}, eng::MeshShape::Box, {0.08f, 2.2f, 1.2f}, {0.2f, 0.2f, 0.25f});
  Object& cabin = Object::create("FPSCam", &bus);
  cabin.setLocalPosition({-0.6f, 2.3f, 5.3f});
  cabin.add<eng::Camera>().depth = 1;
  cabin.setActive(false);
  // Seating for narrow, medium and wide screens; the medium one is authored visible.
  Object& seats12 = mesh("Interior12_25_19_800", &bus, {0, 1.2f, 0}, eng::MeshShape::Box, {2, 0.5f, 9}, {0.5f, 0.1f, 0.1f});
  Object& seats21 = mesh("Interior21", &bus, {0, 1.2f, 0}, eng::MeshShape::Box, {2.1f, 0.5f, 9.5f}, {0.1f, 0.1f, 0.5f});
  Object& seats24 = mesh("Interior24_29_23", &bus, {0, 1.2f, 0}, eng::MeshShape::Box, {2.2f, 0.5f, 10}, {0.1f, 0.4f, 0.1f});
  seats21.setActive(false);
  seats24.setActive(false);
  bus.setActive(false);  // the level shows the selected bus, so its controller registers last

  c.buses.emplace_back(&bus);
  c.busModels.emplace_back(&bus);
  c.doors.emplace_back(&door);
  c.doorLeaves.emplace_back(&leaf);
  c.exteriors.emplace_back(&body);
  c.interiorCameras.emplace_back(&cabin);
  c.interiors12_25_19_800.emplace_back(&seats12);
  c.interiors21.emplace_back(&seats21);
  c.interiors24_29_23.emplace_back(&seats24);
}

void buildPassengers(GameplayContent& c) {
  Object& shelf = Object::create("PassengerTemplates");
  for (int i = 0; i < kPassengerTemplates; ++i) {
    const float shade = 0.3f + 0.1f * static_cast<float>(i);
    Object& p = mesh("Passenger" + std::to_string(i), &shelf, {0, 0, 0}, eng::MeshShape::Capsule, {0.6f, 1.8f, 0.6f},
                     {shade, 0.5f, 1 - shade});
    // Lifts the 1.8 m capsule by half its height, so the object's origin is at the feet and can be
    // placed directly on a spot.
    p.get<eng::MeshRenderer>()->offset = {0, 0.9f, 0};
    p.add<eng::Animator>().declareBool("isWalking");
    c.passengers.emplace_back(&p);
  }
  shelf.setActive(false);  // templates only: copies walk, the originals never wake
}

// --- level templates -----------------------------------------------------------------------

void stop(Object& route, const std::string& name, BusStop::BusStopType type, float z, int spots) {
  Object& o = trigger(name, &route, {0, 0, z}, {9, 4, 10});
  auto& s = o.add<BusStop>();
  s.busStopTypes = type;
  // Only the parking field that matches the stop's type is assigned; the other keeps its default.
  Object& parking = Object::create(type == BusStop::BusStopType::Pick ? "BusPositionAtPickup" : "BusPositionAtDrop", &o);
  parking.setLocalPosition({kParkingX, 0, 0});
  (type == BusStop::BusStopType::Pick ? s.BusPositionAtPickup : s.BusPositionAtDrop) = &parking;
  s.arrow = &mesh("Arrow", &o, {kParkingX, 6, 0}, eng::MeshShape::Box, {0.8f, 1.6f, 0.8f}, {0.1f, 0.9f, 0.2f});
  // Covers x from -0.1 to 3.1 and 6.5 m either way along z, enough to frame a parked bus of 2.55
  // by 12 m.
  s.Rectengles = &mesh("Rectangle", &o, {kParkingX, 0.03f, 0}, eng::MeshShape::Box, {3.2f, 0.04f, 13}, {0.95f, 0.85f, 0.1f});
  for (int i = 0; i < spots; ++i) {
    Object& spot = Object::create("Spot" + std::to_string(i), &o);
    // Spots are 2 m apart starting 4 m before the stop's centre, so five fill -4 to 4; a sixth
    // would stand beyond the 10 m long trigger.
    spot.setLocalPosition({kKerbX, 0, -4.0f + 2.0f * static_cast<float>(i)});
    spot.setLocalEuler({0, 270, 0});  // facing the street
    s.PersonsPosition.emplace_back(&spot);
  }
}

void brakeZone(Object& level, float stopZ) {
  // Centred 25 m before the stop: for the stop at z = 45 it spans 19 to 21, and the stop's own
  // trigger begins at 40.
  trigger("BrakeZone" + std::to_string(static_cast<int>(stopZ)), &level, {0, 0, stopZ - 25}, {10, 4, 2})
      .add<starctBrakeTutorial>();
}

// Route shapes by template number: pick then drop; two picks then a drop; drop only.
Object& buildTemplate(int number, Object& shelf) {
  using Type = BusStop::BusStopType;
  Object& level = Object::create("Level" + std::to_string(number), &shelf);
  Object& route = Object::create("Route", &level);
  route.add<AllBusStop>();
  // The remainder picks the shape, so templates 4, 5 and 6 repeat 1, 2 and 3. Where there are
  // picks, their spots add up to those of the drop: 3 and 3, or 2 + 3 and 5.
  switch (number % 3) {
    case 1:
      stop(route, "Pick", Type::Pick, kStopSpacing, 3);
      stop(route, "Drop", Type::Drop, 2 * kStopSpacing, 3);
      break;
    case 2:
      stop(route, "PickA", Type::Pick, kStopSpacing, 2);
      stop(route, "PickB", Type::Pick, 2 * kStopSpacing, 3);
      stop(route, "Drop", Type::Drop, 3 * kStopSpacing, 5);
      break;
    default:
      stop(route, "Drop", Type::Drop, kStopSpacing, 4);
      Object::create("FillBus", &level).add<OnlyDrop>();
      break;
  }
  // Zones become children of the level, not of the route: the list being looped over stays
  // unchanged and the route holds nothing but stops. The route sits at the level's origin, so a
  // stop's local z is valid for both.
  for (const auto& s : route.children()) brakeZone(level, s->localPosition().z);
  // Occupies x from -4.5 to -2.5, so a bus driving straight along x = 0, 1.275 m to each side,
  // passes it.
  solid("Barrier", &level, {-3.5f, 1, 30}, {2, 2, 2}, {0.9f, 0.3f, 0.1f}).add<FailedColliderss>();
  return level;
}

void buildLevels(GameplayContent& c) {
  Object& shelf = Object::create("LevelTemplates");
  Object& spawns = Object::create("SpawnPoints");
  const eng::VehicleSettings s = cityBusSettings();
  // The same sum as in spawnCityBus: 0.35 + 0.5 - 0.73 = 0.12 m, the height of the bus's origin
  // when its wheels just touch the ground. Change both together.
  const float clearance = s.suspensionRestLength + s.wheels[0].radius - s.wheels[0].mount.y;
  for (int t = 1; t <= kTemplates; ++t) {
    c.levels.emplace_back(&buildTemplate(t, shelf));
    Object& spawn = Object::create("SpawnPoint" + std::to_string(t), &spawns);
    spawn.setLocalPosition({0, clearance, 0});
    c.spawnPoints.emplace_back(&spawn);
  }
  // Switches off the parent alone, leaving each template's own active flag as it was.
  shelf.setActive(false);
}

}  // namespace

GameplayContent buildInterimGameplayContent() {
  GameplayContent c;
  buildStreet();
  // Ascending order matters, since the number is not stored in the lists: vehicle 1 must be
  // appended first to land at index 0.
  for (int v = 1; v <= kVehicles; ++v) buildBus(v, c);
  buildPassengers(c);
  buildLevels(c);
  return c;
}
