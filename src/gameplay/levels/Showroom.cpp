#include "gameplay/levels/Showroom.h"

#include <memory>
#include <vector>

#include "gameplay/ResetCars.h"
#include "gameplay/levels/DocumentValues.h"
#include "gameplay/levels/SceneDocument.h"
#include "gameplay/levels/VehicleTuning.h"

namespace levels {

namespace {

// Nobody sits in a display bus: its model without the cabin camera and the interior variants
// the bus's parts name (direct children of the model), which nothing outside would show.
Json withoutTheCabin(const Json& bus) {
  Json model = bus.at("model");
  const Json* parts = bus.contains("parts") && bus.at("parts").is_object() ? &bus.at("parts") : nullptr;
  if (!parts || !model.is_object() || !model.contains("children") || !model.at("children").is_array()) return model;
  Json kept = Json::array();
  for (const Json& child : model.at("children")) {
    bool cabin = false;
    for (const char* key : {"interiorCamera", "interior24_29_23", "interior12_25_19_800", "interior21"})
      cabin = cabin || (child.is_object() && child.contains("name") && parts->contains(key) &&
                        child.at("name") == parts->at(key));
    if (!cabin) kept.push_back(child);
  }
  model["children"] = std::move(kept);
  return model;
}

// The display models of a fleet document, made once while the document stays the same (the
// document reader hands out the same parsed copy until its file changes).
const std::vector<Json>& displayModels(const std::shared_ptr<const Json>& doc, const Json& buses) {
  static std::shared_ptr<const Json> madeFrom;
  static std::vector<Json> models;
  if (madeFrom != doc) {
    models.clear();
    for (const Json& bus : buses) models.push_back(bus.is_object() && bus.contains("model") ? withoutTheCabin(bus) : Json());
    madeFrom = doc;
  }
  return models;
}

// Only the look stays: a display bus is nothing traffic reacts to.
void keepTheLookOnly(eng::Object& o) {
  o.tag = "Untagged";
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
  const std::vector<Json>& models = displayModels(doc, *buses);
  for (size_t i = 0; i < buses->size(); ++i) {
    const std::string path = childPath("/buses", i);
    const Json& bus = (*buses)[i];
    if (!bus.is_object() || !bus.contains("model") || !bus.contains("tuning")) {
      src.report(path, "a bus needs a model and a tuning");
      continue;
    }
    ShowroomBus shown;
    shown.tuning = readVehicleSettings(bus.at("tuning"), childPath(path, "tuning"), src);
    LoadedObjects built = buildObjects(models[i], childPath(path, "model"), file, &parent, prefabDir);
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
