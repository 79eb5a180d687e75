// One simulated player of the ad-policy simulator: a fresh engine and store, the shipped
// remote settings served to the real remote-settings record, the simulated networks tuned by
// the configuration, and the autopilot playing levels with the player model's habits. What
// the networks put on screen is watched frame by frame.
#pragma once

#include <string>
#include <vector>

#include "ads/sim/AdSimConfig.h"
#include "platform/sdk/AdTypes.h"

namespace adsim {

struct Impression {
  sdk::AdFormat format = sdk::AdFormat::Banner;
  sdk::AdNetwork network = sdk::AdNetwork::Direct;
  std::string placement;  // the scene it appeared on: "gameplay", "menu", "loading", "splash"
  double at = 0;          // seconds of play since launch
  double revenue = 0;
};

struct PlayerStats {
  double seconds = 0;  // seconds of play simulated
  int levelsPlayed = 0;
  int levelsCleared = 0;
  int transitions = 0;                  // from a level's end to the next level's start
  int transitionsWithInterstitial = 0;
  std::vector<Impression> impressions;
  double firstFullScreenAt = -1;        // seconds after launch; -1: none
  int longestFullScreenRun = 0;         // full-screen ads in a row with no driving between
  int coinsEarned = 0;
  int levelsUnlocked = 0;
  int fullScreenWithin10s = 0;          // a full-screen ad opening less than 10 s after another closed
  int adOnReturnAfterAd = 0;            // one opening on the return to the app, just after another
  int interstitialInFirst30s = 0;
  std::string problem;                  // why the player stopped early, if it did
};

PlayerStats simulatePlayer(const Config& config, int player, unsigned seed, double minutes);

// Stats as JSON text and back, for players simulated in child processes.
std::string statsToJson(const PlayerStats& s);
PlayerStats statsFromJson(const std::string& text);

}  // namespace adsim
