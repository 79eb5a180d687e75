/*
 * Builds the town, the buses, the passengers and the level templates in the current scene and
 * gathers their problems in one list. The order matters: templates are checked against the number
 * of passengers loaded and the town's drive graph, so both come first. A document that fails adds
 * its problems and the others are still built.
 */
#include "gameplay/levels/LevelContent.h"

#include <algorithm>

#include "gameplay/levels/Assets.h"
#include "gameplay/levels/BusFleet.h"
#include "gameplay/levels/LevelTemplates.h"
#include "gameplay/levels/SceneDocument.h"
#include "gameplay/levels/TownBuilder.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Log.h"

namespace levels {

namespace {

// Moves the problems one by one: `from` keeps its length, but its entries should not be read
// again.
void take(Problems& into, Problems& from) {
  for (Problem& p : from) into.push_back(std::move(p));
}

void addFleet(LevelContent& out) {
  Fleet fleet = buildFleet(assetPath("buses.json"), prefabDir());
  take(out.problems, fleet.problems);
  GameplayContent& c = out.content;
  for (const BusParts& b : fleet.buses) {
    c.buses.emplace_back(b.bus);
    // The same object as in `buses`, so a change made through one list shows in the other.
    c.busModels.emplace_back(b.bus);
    c.doors.emplace_back(b.door);
    c.doorLeaves.emplace_back(b.doorLeaf);
    c.exteriors.emplace_back(b.exterior);
    c.interiorCameras.emplace_back(b.interiorCamera);
    c.interiors24_29_23.emplace_back(b.interior24_29_23);
    c.interiors12_25_19_800.emplace_back(b.interior12_25_19_800);
    c.interiors21.emplace_back(b.interior21);
  }
}

// Passengers walk by their animator's "isWalking": a template without it could not.
void addPassengers(LevelContent& out) {
  const std::string file = assetPath("passengers.json");
  LoadedObjects shelf = loadSceneDocument(file, nullptr, prefabDir());
  take(out.problems, shelf.problems);
  if (!shelf.ok()) return;
  for (const auto& p : shelf.root->children()) {
    const eng::Animator* a = p->get<eng::Animator>();
    if (!a || !a->hasParameter("isWalking")) {
      out.problems.push_back({file, shelf.paths[p.get()], "a passenger needs an Animator with the bool \"isWalking\""});
      // No empty entry is left here, unlike in the template lists: later passengers move down one
      // index, and the count given to the template checks shrinks.
      continue;
    }
    out.content.passengers.emplace_back(p.get());
  }
}

void addTemplates(LevelContent& out, const RoadGraph* graph, const TemplateNumbers& only) {
  eng::Object& shelf = eng::Object::create("LevelTemplates");
  // Done before the first template is built under the shelf, so that no template is ever active in
  // the scene.
  shelf.setActive(false);
  eng::Object& spawns = eng::Object::create("SpawnPoints");
  const TemplateContext context{static_cast<int>(out.content.passengers.size()), graph};
  for (int t = 1; t <= kTemplateCount; ++t) {
    // With `only` = {3}, entries 0 and 1 stay empty and template 3 lands at index 2, where number
    // - 1 looks for it.
    if (!only.empty() && std::find(only.begin(), only.end(), t) == only.end()) {
      out.content.levels.emplace_back();
      out.content.spawnPoints.emplace_back();
      continue;
    }
    BuiltTemplate built = buildTemplate(templateFile(t), t, shelf, &spawns, context);
    take(out.problems, built.problems);
    out.content.levels.emplace_back(built.root);
    out.content.spawnPoints.emplace_back(built.spawnPoint);
  }
}

}  // namespace

LevelContent buildLevelContent(const TemplateNumbers& only) {
  LevelContent out;
  Town town = readTown(assetPath("town.json"));
  take(out.problems, town.problems);
  const bool townOk = town.ok();
  if (townOk) buildTown(town);
  addFleet(out);
  addPassengers(out);
  // The graph belongs to the local `town`, so this pointer holds only until this function returns.
  // Without a usable town the templates are still built, with a null graph.
  addTemplates(out, townOk ? &town.graph : nullptr, only);
  out.levelTimes = readLevelTimes(timesFile(), out.problems);
  return out;
}

GameplayContent loadGameplayContent(const TemplateNumbers& only) {
  LevelContent loaded = buildLevelContent(only);
  for (const Problem& p : loaded.problems) eng::Log::error(p.text());
  return std::move(loaded.content);
}

std::vector<float> loadLevelTimes() {
  Problems problems;
  std::vector<float> times = readLevelTimes(timesFile(), problems);
  for (const Problem& p : problems) eng::Log::error(p.text());
  return times;
}

}  // namespace levels
