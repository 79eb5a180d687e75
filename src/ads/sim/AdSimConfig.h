// The ad-policy simulator's configuration: the remote settings to ship, how the two simulated
// networks fill and pay, the starting store, and the player model.
//
//   {
//     "remote":   {"OnNextAd": "2", "adDelay": "5"},            twenty settings, text values
//     "networks": {"direct": {"init": "ok", "interstitial": {"fill": 0.9, "latency": 0.5,
//                  "seconds": 5, "revenue": 0.004}}, "mediation": {...}},
//     "store":    {"ADSUNLOCK": 1},                               starting preferences
//     "player":   {"levels": 2, "pausesPerMinute": 0.5, ...}      see PlayerModel
//   }
// Every part may be left out. Unknown keys and wrong types are refused with their JSON path.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/sdk/AdSimulation.h"

namespace adsim {

struct PlayerModel {
  int startLevel = 1;
  int levels = 0;                     // stop after this many cleared levels (0: play on)
  double pausesPerMinute = 0;         // pauses while driving, each `pauseSeconds` long
  double pauseSeconds = 4;
  double homePerLevel = 0;            // chance to go home after a level, and come back
  double menuSeconds = 8;             // time spent in the menu before coming back
  double rewardedPerLevel = 0;        // chance to watch the double-coins video after a clear
  double appSwitchesPerMinute = 0;    // leaving the app and coming back `awaySeconds` later
  double awaySeconds = 10;
  double networkLossesPerMinute = 0;  // the network gone for `offlineSeconds`
  double offlineSeconds = 20;
};

struct NetworkConfig {
  std::optional<bool> initCompletes;
  std::optional<double> initSeconds;
  std::array<std::optional<sdk::FormatBehaviour>, sdk::kAdFormatCount> formats{};
};

struct Config {
  std::vector<std::pair<std::string, std::string>> remote;
  std::array<NetworkConfig, sdk::kAdNetworkCount> networks{};
  std::vector<std::pair<std::string, std::variant<int, std::string>>> store;
  PlayerModel player;
};

// Parses a configuration document; nullopt with the reason (JSON path and why) in *why.
std::optional<Config> parseConfig(const std::string& text, std::string* why);
std::optional<Config> readConfigFile(const std::string& path, std::string* why);

}  // namespace adsim
