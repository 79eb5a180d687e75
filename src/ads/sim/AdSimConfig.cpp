/*
 * Turns the configuration's JSON text into a Config and refuses keys it does not recognise.
 * parseConfig walks the top-level parts and hands networks and player to their own readers, which
 * check each value present, so a setting left out keeps its struct's default. The first fault
 * throws Refused with the JSON path; parseConfig catches it and returns nothing, with the reason
 * in why, and readConfigFile puts the file's path before that reason.
 */
#include "ads/sim/AdSimConfig.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace adsim {

namespace {

using Json = nlohmann::json;

// Carries a refusal from any depth of the readers up to parseConfig, where it is caught and
// becomes the text in why.
struct Refused {
  std::string why;
};

[[noreturn]] void refuse(const std::string& path, const std::string& why) { throw Refused{path + ": " + why}; }

const Json& object(const Json& j, const std::string& path) {
  if (!j.is_object()) refuse(path, "expected an object");
  return j;
}

// Both limits are accepted: for a range of 0 to 1, the values 0 and 1 pass and 1.01 is refused,
// with the JSON path and the range in the message.
double number(const Json& j, const std::string& path, double lo, double hi) {
  if (!j.is_number()) refuse(path, "expected a number");
  const double v = j.get<double>();
  if (!std::isfinite(v) || v < lo || v > hi)
    refuse(path, "must be between " + std::to_string(lo) + " and " + std::to_string(hi));
  return v;
}

void readPlayer(const Json& j, PlayerModel& p) {
  object(j, "/player");
  for (const auto& [key, value] : j.items()) {
    const std::string path = "/player/" + key;
    // The lambdas run only in the branch whose key matched, so an unknown key is refused as
    // unknown and not for its value.
    auto rate = [&] { return number(value, path, 0, 60); };
    auto seconds = [&] { return number(value, path, 0, 3600); };
    // The cast drops a fraction after the range check, so 2.7 is accepted and becomes 2.
    if (key == "startLevel") p.startLevel = static_cast<int>(number(value, path, 1, 60));
    else if (key == "levels") p.levels = static_cast<int>(number(value, path, 0, 100000));
    else if (key == "pausesPerMinute") p.pausesPerMinute = rate();
    else if (key == "pauseSeconds") p.pauseSeconds = seconds();
    else if (key == "homePerLevel") p.homePerLevel = number(value, path, 0, 1);
    else if (key == "menuSeconds") p.menuSeconds = seconds();
    else if (key == "rewardedPerLevel") p.rewardedPerLevel = number(value, path, 0, 1);
    else if (key == "appSwitchesPerMinute") p.appSwitchesPerMinute = rate();
    else if (key == "awaySeconds") p.awaySeconds = seconds();
    else if (key == "networkLossesPerMinute") p.networkLossesPerMinute = rate();
    else if (key == "offlineSeconds") p.offlineSeconds = seconds();
    else refuse(path, "not a player setting");
  }
}

sdk::FormatBehaviour readFormat(const Json& j, const std::string& path) {
  object(j, path);
  // Starts from the struct's defaults, and readNetworks assigns the whole result, so a setting
  // omitted here does not keep what the network's entry held before.
  sdk::FormatBehaviour f;
  for (const auto& [key, value] : j.items()) {
    const std::string p = path + "/" + key;
    if (key == "fill") f.fillRate = number(value, p, 0, 1);
    else if (key == "latency") f.loadSeconds = number(value, p, 0, 600);
    else if (key == "seconds") f.showSeconds = number(value, p, 0, 600);
    else if (key == "revenue") f.revenue = number(value, p, 0, 1000);
    else if (key == "pays") {
      if (!value.is_boolean()) refuse(p, "expected true or false");
      f.paysReward = value.get<bool>();
    } else {
      refuse(p, "not a format setting (fill, latency, seconds, revenue, pays)");
    }
  }
  return f;
}

void readNetworks(const Json& j, Config& c) {
  object(j, "/networks");
  for (const auto& [name, value] : j.items()) {
    const std::string path = "/networks/" + name;
    const auto network = sdk::parseNetwork(name);
    if (!network) refuse(path, "not a network (mediation, direct)");
    // A reference into the Config, so values are written in place and a network that is not named
    // keeps its defaults.
    NetworkConfig& n = c.networks[sdk::index(*network)];
    object(value, path);
    for (const auto& [key, v] : value.items()) {
      const std::string p = path + "/" + key;
      if (key == "init") {
        if (!v.is_string() || (v != "ok" && v != "never")) refuse(p, "expected \"ok\" or \"never\"");
        n.initCompletes = v == "ok";
      } else if (key == "initSeconds") {
        n.initSeconds = number(v, p, 0, 600);
      } else if (const auto format = sdk::parseFormat(key)) {
        n.formats[sdk::index(*format)] = readFormat(v, p);
      } else {
        refuse(p, "not a format (banner, mrec, interstitial, appopen, rewarded), init or initSeconds");
      }
    }
  }
}

}  // namespace

std::optional<Config> parseConfig(const std::string& text, std::string* why) {
  try {
    const Json doc = Json::parse(text);
    object(doc, "/");
    Config c;
    for (const auto& [key, value] : doc.items()) {
      if (key == "remote") {
        object(value, "/remote");
        for (const auto& [k, v] : value.items()) {
          // Numbers have to be quoted here: "30" is accepted and 30 is refused, as the remote
          // settings are held as text.
          if (!v.is_string()) refuse("/remote/" + k, "a remote setting is text");
          c.remote.emplace_back(k, v.get<std::string>());
        }
      } else if (key == "networks") {
        readNetworks(value, c);
      } else if (key == "store") {
        object(value, "/store");
        for (const auto& [k, v] : value.items()) {
          // The range is checked before the cast, so 3000000000 is refused instead of being
          // squeezed into an int. A value written as 2.0 is not an integer to the JSON library and
          // is refused below.
          if (v.is_number_integer()) c.store.emplace_back(k, static_cast<int>(number(v, "/store/" + k, INT32_MIN, INT32_MAX)));
          else if (v.is_string()) c.store.emplace_back(k, v.get<std::string>());
          else refuse("/store/" + k, "a stored value is a whole number or text");
        }
      } else if (key == "player") {
        readPlayer(value, c.player);
      } else if (key != "about") {
        // The key "about" is the exception: it is accepted with any value and not read, which
        // leaves room for a note in the document.
        refuse("/" + key, "not a part of the configuration (remote, networks, store, player, about)");
      }
    }
    return c;
  } catch (const Refused& r) {
    // Refused does not derive from the library's exception type, so it needs its own handler;
    // syntax errors from parse arrive in the next one.
    if (why) *why = r.why;
  } catch (const Json::exception& e) {
    if (why) *why = std::string("not a JSON document: ") + e.what();
  }
  return std::nullopt;
}

std::optional<Config> readConfigFile(const std::string& path, std::string* why) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    if (why) *why = "cannot read " + path;
    return std::nullopt;
  }
  std::ostringstream text;
  text << file.rdbuf();
  auto c = parseConfig(text.str(), why);
  // The reason then reads, for example, "ads.json: /player/levels: expected a number".
  if (!c && why) *why = path + ": " + *why;
  return c;
}

}  // namespace adsim
