#include "gameplay/levels/Showroom.h"

#include "gameplay/ResetCars.h"
#include "gameplay/levels/DocumentValues.h"
#include "gameplay/levels/SceneDocument.h"
#include "gameplay/levels/VehicleTuning.h"
#include "platform/engine/Camera.h"

namespace levels {

namespace {

// Only the look stays: a display bus has no cabin view and is nothing traffic reacts to.
void keepTheLookOnly(eng::Object& o) {
  o.tag = "Untagged";
  for (auto* c : o.getAll<eng::Camera>()) o.removeComponent(*c);
  for (auto* c : o.getAll<ResetCars>()) o.removeComponent(*c);
  for (const auto& child : o.children()) keepTheLookOnly(*child);
}

}  // namespace

Showroom buildShowroom(const std::string& file, const std::string& prefabDir, eng::Object& parent) {
  Showroom room;
  auto doc = readJsonFile(file, room.problems);
  if (!doc) return room;
  const Source src{file, &room.problems};
  const Json* buses = doc->is_object() && doc->contains("buses") ? &doc->at("buses") : nullptr;
  if (!buses || !buses->is_array()) {
    src.report("/buses", "expected an array of buses");
    return room;
  }
  for (size_t i = 0; i < buses->size(); ++i) {
    const std::string path = childPath("/buses", i);
    const Json& bus = (*buses)[i];
    if (!bus.is_object() || !bus.contains("model") || !bus.contains("tuning")) {
      src.report(path, "a bus needs a model and a tuning");
      continue;
    }
    ShowroomBus shown;
    shown.tuning = readVehicleSettings(bus.at("tuning"), childPath(path, "tuning"), src);
    LoadedObjects built = buildObjects(bus.at("model"), childPath(path, "model"), file, &parent, prefabDir);
    for (Problem& p : built.problems) room.problems.push_back(std::move(p));
    if (!built.ok()) continue;
    keepTheLookOnly(*built.root);
    built.root->setActive(false);
    shown.model = built.root;
    room.buses.push_back(shown);
  }
  return room;
}

}  // namespace levels
