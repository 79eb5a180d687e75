/*
 * Reads the fleet document and turns each entry into a hidden, drivable bus. For each bus the
 * tuning is read first, then the model is built, its parts are looked up by path and the
 * controller is fitted. Problems from all these steps gather in the fleet's one list, and a bus
 * joins the fleet only after passing every step.
 */
#include "gameplay/levels/BusFleet.h"

#include "gameplay/levels/SceneDocument.h"
#include "gameplay/levels/VehicleTuning.h"
#include "platform/physics/CarController.h"

namespace levels {

namespace {

// Ties a key of the document to the member of BusParts it fills, so a new part needs one row in
// kParts for reading, checking and the list of accepted keys.
struct PartKey {
  const char* key;
  eng::Object* BusParts::*slot;
};
constexpr PartKey kParts[] = {
    {"door", &BusParts::door},
    {"doorLeaf", &BusParts::doorLeaf},
    {"exterior", &BusParts::exterior},
    {"interiorCamera", &BusParts::interiorCamera},
    {"interior24_29_23", &BusParts::interior24_29_23},
    {"interior12_25_19_800", &BusParts::interior12_25_19_800},
    {"interior21", &BusParts::interior21},
};

std::vector<std::string> partKeys() {
  std::vector<std::string> keys;
  for (const PartKey& p : kParts) keys.push_back(p.key);
  return keys;
}

// Every part named, each found below the model.
bool findParts(const ObjectReader& parts, BusParts& bus) {
  // A failed part does not end the loop, so one run reports the faults of all parts.
  bool ok = parts.isObject();
  for (const PartKey& p : kParts) {
    if (!parts.require(p.key)) {
      ok = false;
      continue;
    }
    const std::string path = parts.text(p.key, "");
    // An empty path is not looked up and counts as unresolved.
    bus.*p.slot = path.empty() ? nullptr : bus.bus->find(path);
    if (!(bus.*p.slot)) {
      parts.source().report(parts.pathOf(p.key), "'" + path + "' resolves to nothing below '" + bus.bus->name + "'");
      ok = false;
    }
  }
  return ok;
}

void buildBus(const Json& node, const std::string& path, const Source& src, const std::string& prefabDir, Fleet& fleet) {
  // Steps that report a problem without returning a failure are noticed by the list growing.
  // Earlier buses' problems are in the count already: with 2 before and 3 after, this bus is
  // dropped.
  const size_t before = src.problems->size();
  ObjectReader r(src, node, path, {"about", "tuning", "model", "parts"});
  if (!r.require("tuning") || !r.require("model") || !r.require("parts")) return;
  BusParts bus;
  bus.tuning = readVehicleSettings(*r.get("tuning"), r.pathOf("tuning"), src);
  const Json& model = *r.get("model");
  // Only an explicit false counts as hidden; a model without the key is refused.
  const bool hidden = model.is_object() && model.contains("active") && model.at("active") == false;
  if (!hidden) {
    src.report(r.pathOf("model"), "a bus model must start hidden (\"active\": false): the level shows the selected "
                                  "bus, so that its controller registers last");
    return;
  }
  if (src.problems->size() != before) return;
  LoadedObjects built = buildObjects(model, r.pathOf("model"), src.file, nullptr, prefabDir);
  for (Problem& p : built.problems) src.problems->push_back(std::move(p));
  if (!built.ok()) return;
  bus.bus = built.root;
  if (!findParts(ObjectReader(src, *r.get("parts"), r.pathOf("parts"), partKeys()), bus)) {
    // The model is already in the scene by now, so it must be removed when a part is missing.
    eng::Object::destroy(*bus.bus);
    return;
  }
  eng::CarController::equip(*bus.bus, bus.tuning);
  fleet.buses.push_back(bus);
}

}  // namespace

Fleet buildFleet(const std::string& file, const std::string& prefabDir) {
  Fleet fleet;
  auto doc = readJsonFile(file, fleet.problems);
  if (!doc) return fleet;
  const Source src{file, &fleet.problems};
  ObjectReader top(src, *doc, "", {"about", "buses"});
  if (!top.require("buses")) return fleet;
  const Json& buses = *top.get("buses");
  if (!buses.is_array()) {
    src.report("/buses", "expected an array of buses, got " + describe(buses));
    return fleet;
  }
  // Found by the fuzzer: with no bus at all the level starts with nothing to drive.
  if (buses.empty()) src.report("/buses", "a fleet needs at least one bus");
  // A bus that fails is skipped and the rest are still built, so an index in the fleet can differ
  // from the one in the document.
  for (size_t i = 0; i < buses.size(); ++i) buildBus(buses[i], childPath("/buses", i), src, prefabDir, fleet);
  return fleet;
}

}  // namespace levels
