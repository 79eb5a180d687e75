// The level templates as documents (assets/levels/level01.json ... level29.json) and the
// countdown table of timed mode (assets/levels/times.json).
//
//   level document: { "about": "...", "spawnPoint": { "position": [x, y, z], "rotation": [x, y, z] },
//                     "root": OBJECT (SceneDocument.h) }
//   times:          { "about": "...", "LevelsTimes": [60 numbers: seconds by level number] }
//
// Templates are built under a hidden shelf, so nothing in them wakes; the level manager copies
// the one it plays. The spawn points stand at the scene's root, one per template.
#pragma once

#include <string>
#include <vector>

#include "gameplay/levels/SceneDocument.h"
#include "gameplay/levels/TemplateRules.h"

namespace levels {

constexpr int kTemplateCount = 29;
constexpr int kTimedLevels = 59;  // entries 1 to 59 of the countdown table; 0 is never read

std::string templateFile(int number);  // assets/levels/levelNN.json
std::string timesFile();

struct BuiltTemplate {
  eng::Object* root = nullptr;   // null when the document has problems
  eng::Object* spawnPoint = nullptr;
  Problems problems;
};

// Builds one level document: its template under `shelf`, its spawn point (named
// "SpawnPoint<number>") under `spawnParent`, both checked by the template rules.
BuiltTemplate buildTemplate(const std::string& file, int number, eng::Object& shelf, eng::Object* spawnParent,
                            const TemplateContext& context);

// The countdown table: 60 entries, entries 1 to 59 positive.
std::vector<float> readLevelTimes(const std::string& file, Problems& problems);

}  // namespace levels
