/*
 * Loads all the level content in the current scene, prints each problem on its own line and a
 * closing count, and turns "no problems" into exit status 0.
 */
#include "gameplay/levels/LevelCheck.h"

#include "gameplay/levels/LevelContent.h"
#include "gameplay/levels/LevelTemplates.h"

namespace levels {

int checkLevels(std::ostream& out) {
  const LevelContent loaded = buildLevelContent();
  for (const Problem& p : loaded.problems) out << p.text() << '\n';
  // 4 + 29 = 33, fixed by the constants, whatever failed to load.
  constexpr int kDocuments = 4 + kTemplateCount;  // town, buses, passengers, times and the templates
  out << kDocuments << " level documents checked: ";
  if (loaded.problems.empty()) out << "no problems\n";
  else out << loaded.problems.size() << (loaded.problems.size() == 1 ? " problem\n" : " problems\n");
  return loaded.problems.empty() ? 0 : 1;
}

}  // namespace levels
