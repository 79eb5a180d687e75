#include "scenes/SandboxTown.h"

#include "gameplay/LeftRightMove.h"
#include "gameplay/ResetCars.h"
#include "gameplay/TrafficCars.h"
#include "gameplay/leftRightMove2.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/physics/ChaseCamera.h"
#include "platform/physics/Colliders.h"
#include "scenes/CityBus.h"
#include "scenes/EntryLogger.h"

using eng::Object;
using eng::Vec3;

namespace {

// The loop of road: a rectangle around the middle, its south side at z = -40 with two
// lanes (eastbound at z = -42.5, westbound at z = -37.5), and a dead-end spur off its
// south-east corner that ends at the wall.
constexpr float kSouth = -40, kNorth = 40, kEast = 60, kWest = -60, kRoadWidth = 10;
constexpr float kWallX = 96;

constexpr eng::Color kGround{0.36f, 0.52f, 0.30f}, kAsphalt{0.22f, 0.22f, 0.24f}, kBuilding{0.80f, 0.72f, 0.58f},
    kBrick{0.62f, 0.25f, 0.18f}, kCar{0.80f, 0.12f, 0.12f}, kHazard{0.95f, 0.75f, 0.10f};

Object& box(const std::string& name, Object* parent, Vec3 centre, Vec3 size, eng::Color colour,
            const std::string& tag = "Untagged") {
  Object& o = Object::create(name, parent);
  o.tag = tag;
  o.setPosition(centre);
  o.add<eng::BoxCollider>().size = size;
  auto& mesh = o.add<eng::MeshRenderer>();
  mesh.size = size;
  mesh.color = colour;
  return o;
}

// Road surfaces sit flush with the ground, so wheels roll across their edges without a bump.
void road(const std::string& name, Object& town, float x, float z, float lengthX, float lengthZ) {
  box(name, &town, {x, -0.05f, z}, {lengthX, 0.1f, lengthZ}, kAsphalt);
}

void buildTown() {
  Object& town = Object::create("Town");
  box("Ground", &town, {0, -0.5f, 0}, {400, 1, 400}, kGround);
  const float spanX = kEast - kWest + kRoadWidth, spanZ = kNorth - kSouth - kRoadWidth;
  road("RoadSouth", town, 0, kSouth, spanX, kRoadWidth);
  road("RoadNorth", town, 0, kNorth, spanX, kRoadWidth);
  road("RoadEast", town, kEast, 0, kRoadWidth, spanZ);
  road("RoadWest", town, kWest, 0, kRoadWidth, spanZ);
  road("RoadSpur", town, (kEast + kWallX) / 2, kSouth, kWallX - kEast, kRoadWidth);

  box("BlockWest", &town, {-25, 5, 0}, {30, 10, 40}, kBuilding, "Env");
  box("BlockEast", &town, {25, 7.5f, 5}, {25, 15, 30}, kBuilding, "Env");
  box("RowSouth", &town, {0, 4, -60}, {60, 8, 10}, kBuilding, "Env");
  box("RowNorth", &town, {0, 4, 60}, {60, 8, 10}, kBuilding, "Env");
}

void buildHazards() {
  box("Wall", nullptr, {kWallX + 0.5f, 1.5f, kSouth}, {1, 3, kRoadWidth + 4}, kBrick, "Env");

  Object& traffic = box("Traffic", nullptr, {40, 0.9f, kSouth + 2.5f}, {1.9f, 1.5f, 4.4f}, kCar);
  traffic.setEuler({0, 270, 0});  // westbound, towards the bus
  traffic.add<TrafficCars>().movingSpeed = 10;

  Object& swing = box("Swing", nullptr, {kEast + 6.5f, 1, 10}, {4, 2, 0.5f}, kHazard);
  auto& swinging = swing.add<LeftRightMove>();
  swinging.delta = 1.5f;
  swinging.Yspeed = 2;

  Object& slide = box("Slide", nullptr, {0, 1, kNorth + 6.5f}, {3, 2, 1}, kHazard);
  slide.add<leftRightMove2>().xSpeed = 1;

  Object& trigger = box("Trigger", nullptr, {0, 2, kSouth}, {1, 4, kRoadWidth}, {0.3f, 0.6f, 1.0f, 0.35f});
  trigger.get<eng::BoxCollider>()->isTrigger = true;
  trigger.get<eng::MeshRenderer>()->castShadows = false;
  trigger.add<EntryLogger>();
}

}  // namespace

void buildSandboxTown() {
  eng::Engine& engine = eng::Engine::current();
  engine.holdLifecycle();  // every field is set before the behaviours wake
  buildTown();
  buildHazards();
  Object& bus = spawnCityBus("Bus", {-30, 0, kSouth - 2.5f}, 90);
  bus.add<ResetCars>();
  Object& chase = Object::create("ChaseCamera");
  chase.add<eng::ChaseCamera>();
  chase.add<eng::Camera>();
  Object& sun = Object::create("Sun");
  sun.setEuler({50, 60, 0});  // from behind the chase camera at the start
  sun.add<eng::DirectionalLight>();
  engine.releaseLifecycle();
}
