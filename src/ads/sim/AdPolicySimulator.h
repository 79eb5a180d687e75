// The ad-policy simulator: N players, each a whole headless game for M minutes with the real
// ads manager, the shipped remote settings and the configured networks; then what they saw,
// as a table and as JSON. The same seed gives the same report.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "ads/sim/AdSimConfig.h"
#include "ads/sim/AdSimPlayer.h"

namespace adsim {

struct SimOptions {
  int players = 10;
  double minutes = 30;
  unsigned seed = 1;
  std::string jsonPath;  // empty: no JSON file
};

// Simulates every player (in child processes, several at once, when the system allows).
std::vector<PlayerStats> simulateAll(const Config& config, const SimOptions& options);

// The report of the players' figures: printed as a table, and as a JSON document.
std::string reportTable(const std::vector<PlayerStats>& players, const SimOptions& options);
std::string reportJson(const std::vector<PlayerStats>& players, const SimOptions& options);

// `busline --ad-sim CONFIG`: 0 with the report printed, 2 when the configuration is refused.
int runAdSim(const std::string& configPath, const SimOptions& options, std::ostream& out, std::ostream& err);

}  // namespace adsim
