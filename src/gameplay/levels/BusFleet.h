// The garage's buses as data (assets/buses.json): per bus its tuning, its model as a scene
// document object, and which of the model's objects play which part.
//
//   { "buses": [ { "about": "...", "tuning": VEHICLE SETTINGS (VehicleTuning.h),
//                  "model": OBJECT (SceneDocument.h; hidden: "active": false),
//                  "parts": { "door", "doorLeaf", "exterior", "interiorCamera",
//                             "interior24_29_23", "interior12_25_19_800", "interior21" } } ] }
//
// A part is a path below the model's root. Each built bus is drivable (rigid body, chassis
// box and car controller from its tuning) and hidden, so the level shows the selected one and
// its controller is the last to register.
#pragma once

#include <string>
#include <vector>

#include "gameplay/levels/DocumentProblem.h"
#include "platform/engine/Object.h"
#include "platform/physics/VehicleSettings.h"

namespace levels {

struct BusParts {
  eng::Object* bus = nullptr;  // driven, parked at stops, carries the boarded passengers
  eng::Object* door = nullptr;
  eng::Object* doorLeaf = nullptr;
  eng::Object* exterior = nullptr;
  eng::Object* interiorCamera = nullptr;
  eng::Object* interior24_29_23 = nullptr;
  eng::Object* interior12_25_19_800 = nullptr;
  eng::Object* interior21 = nullptr;
  eng::VehicleSettings tuning;
};

struct Fleet {
  std::vector<BusParts> buses;
  Problems problems;
};

// Builds every bus of the document at the scene's root; a bus with problems is left out.
Fleet buildFleet(const std::string& file, const std::string& prefabDir);

}  // namespace levels
