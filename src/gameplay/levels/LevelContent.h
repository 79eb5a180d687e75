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

// Template numbers to build (1 to kTemplateCount); empty for every one.
using TemplateNumbers = std::vector<int>;

// Builds everything in the current scene, of the templates those in `only`. A template with
// problems, or not asked for, leaves an empty entry, so template numbers keep their places.
LevelContent buildLevelContent(const TemplateNumbers& only = {});

// The same for the gameplay scene, which builds only the templates its level can play:
// problems go to the log as errors.
GameplayContent loadGameplayContent(const TemplateNumbers& only);
std::vector<float> loadLevelTimes();

}  // namespace levels
