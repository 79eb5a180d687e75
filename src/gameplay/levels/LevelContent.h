// The gameplay scene's content from the assets: the town with its drive graph, the six
// buses, the passenger templates, the 29 level templates with their spawn points, and the
// countdown table. Every problem of every document is collected; what loaded is used.
#pragma once

#include <vector>

#include "gameplay/levels/DocumentProblem.h"
#include "gameplay/levels/GameplayContent.h"

namespace levels {

struct LevelContent {
  GameplayContent content;
  std::vector<float> levelTimes;
  Problems problems;
};

// Builds everything in the current scene. A template with problems leaves an empty entry, so
// template numbers keep their places.
LevelContent buildLevelContent();

// The same for the gameplay scene: problems go to the log as errors.
GameplayContent loadGameplayContent();
std::vector<float> loadLevelTimes();

}  // namespace levels
