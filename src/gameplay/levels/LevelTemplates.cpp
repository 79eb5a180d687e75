/*
 * Turns a level document into a template and its spawn point, and reads the countdown table. A
 * template goes through stages: parsing, the document's own keys, building the objects, then the
 * template rules. The pointers in the result are set only after the last stage, so a caller sees
 * either both objects or neither.
 */
#include "gameplay/levels/LevelTemplates.h"

#include <cstdio>

#include "gameplay/levels/Assets.h"

namespace levels {

// Pads to two digits: 7 gives levels/level07.json. Even the longest int fits the 32 bytes.
std::string templateFile(int number) {
  char name[32];
  std::snprintf(name, sizeof name, "levels/level%02d.json", number);
  return assetPath(name);
}

std::string timesFile() { return assetPath("levels/times.json"); }

BuiltTemplate buildTemplate(const std::string& file, int number, eng::Object& shelf, eng::Object* spawnParent,
                            const TemplateContext& context) {
  BuiltTemplate out;
  auto doc = readJsonFile(file, out.problems);
  if (!doc) return out;
  const Source src{file, &out.problems};
  ObjectReader top(src, *doc, "", {"about", "spawnPoint", "root"});
  if (!top.require("spawnPoint") || !top.require("root")) return out;
  ObjectReader spawn(src, *top.get("spawnPoint"), "/spawnPoint", {"position", "rotation"});
  spawn.require("position");
  const eng::Vec3 position = spawn.vec3("position", {}), rotation = spawn.vec3("rotation", {});
  // Stops while nothing has been created yet, so there is nothing to destroy. A missing rotation
  // is no problem and means zero.
  if (!out.problems.empty()) return out;

  LoadedObjects built = buildObjects(doc->at("root"), "/root", file, &shelf, prefabDir());
  for (Problem& p : built.problems) out.problems.push_back(std::move(p));
  if (!built.ok()) return out;
  eng::Object& point = eng::Object::create("SpawnPoint" + std::to_string(number), spawnParent);
  point.setLocalPosition(position);
  point.setLocalEuler(rotation);
  // The point is already placed, since the rules are given it along with the template.
  checkTemplate(built, point, src, context);
  // Problems found while building count here too, not just broken rules. Both objects are
  // destroyed, or the scene would keep a template nobody refers to.
  if (!out.problems.empty()) {
    eng::Object::destroy(*built.root);
    eng::Object::destroy(point);
    return out;
  }
  out.root = built.root;
  out.spawnPoint = &point;
  return out;
}

std::vector<float> readLevelTimes(const std::string& file, Problems& problems) {
  std::vector<float> times;
  auto doc = readJsonFile(file, problems);
  if (!doc) return times;
  const Source src{file, &problems};
  ObjectReader top(src, *doc, "", {"about", "LevelsTimes"});
  if (!top.require("LevelsTimes")) return times;
  std::string why;
  auto v = toValue(*top.get("LevelsTimes"), eng::ValueType::List, eng::ValueType::Float, why);
  if (!v) {
    src.report("/LevelsTimes", why);
    return times;
  }
  for (const eng::Value& e : *v->as<eng::ValueList>()) times.push_back(*e.as<float>());
  // A wrong count returns an empty table, as the level numbers could no longer be matched to
  // entries.
  if (times.size() != kTimedLevels + 1) {
    src.report("/LevelsTimes", "expected 60 entries (entry 0 unused, then levels 1 to 59), got " +
                                   std::to_string(times.size()));
    return {};
  }
  // Starts at 1, so entry 0 may hold anything. A bad countdown is reported but the table is still
  // returned.
  for (size_t i = 1; i < times.size(); ++i)
    if (!(times[i] > 0)) src.report(childPath("/LevelsTimes", i), "a level's countdown must be positive");
  return times;
}

}  // namespace levels
