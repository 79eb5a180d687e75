// The ad-policy simulator against counts worked out by hand from the ad rules, for a player
// who plays two levels straight (level 1, the transition to level 2, level 2) and stops:
//  - every setting empty: the clear of each level shows an interstitial (WinLose empty is 1,
//    and levels 1 and 2 are at least 1), each followed by the medium rectangle; the transition
//    to level 2 (even, OnNextAd empty) shows the medium rectangle, which is still up;
//  - OnNextAd "2": the transition shows an interstitial too, and the medium rectangle comes
//    back after it (adDelay only matters to timed requests, and this player never pauses);
//  - ads removed: no banner, medium rectangle, interstitial or app-open ad at all.
// Then: the same seed gives the same report, and bad configurations are refused with why.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "ads/sim/AdPolicySimulator.h"
#include "ads/sim/AdSimConfig.h"
#include "ads/sim/AdSimPlayer.h"

namespace {

using ::testing::HasSubstr;

std::map<std::string, int> countByFormat(const adsim::PlayerStats& s) {
  std::map<std::string, int> n;
  for (const adsim::Impression& i : s.impressions) ++n[sdk::formatName(i.format)];
  return n;
}

adsim::Config parsed(const std::string& text) {
  std::string why;
  const auto c = adsim::parseConfig(text, &why);
  EXPECT_TRUE(c) << why;
  return c.value_or(adsim::Config{});
}

struct PolicyCase {
  const char* name;
  const char* config;
  int interstitials, mrecs, banners, appOpens, rewarded, transitionsWithInterstitial;
};

TEST(AdSim, TwoLevelsGiveTheCountsTheRulesGive) {
  const PolicyCase cases[] = {
      {"every setting empty", R"({"player": {"levels": 2}})", 2, 2, 0, 0, 0, 1},
      {"OnNextAd 2, adDelay 5", R"({"player": {"levels": 2}, "remote": {"OnNextAd": "2", "adDelay": "5"}})", 3, 3, 0, 0,
       0, 1},
      {"ads removed", R"({"player": {"levels": 2}, "store": {"ADSUNLOCK": 1}})", 0, 0, 0, 0, 0, 0},
  };
  for (const PolicyCase& c : cases) {
    SCOPED_TRACE(c.name);
    const adsim::PlayerStats s = adsim::simulatePlayer(parsed(c.config), 0, 1, 10);
    EXPECT_EQ(s.problem, "");
    EXPECT_EQ(s.levelsPlayed, 2);
    EXPECT_EQ(s.levelsCleared, 2);
    EXPECT_EQ(s.transitions, 1);
    EXPECT_EQ(s.transitionsWithInterstitial, c.transitionsWithInterstitial);
    auto n = countByFormat(s);
    EXPECT_EQ(n["interstitial"], c.interstitials);
    EXPECT_EQ(n["mrec"], c.mrecs);
    EXPECT_EQ(n["banner"], c.banners);
    EXPECT_EQ(n["appopen"], c.appOpens);
    EXPECT_EQ(n["rewarded"], c.rewarded);
    EXPECT_EQ(s.coinsEarned, 400);  // two clears of 200
  }
}

TEST(AdSim, TheSameSeedGivesTheSameReport) {
  const adsim::Config c = parsed(R"({"player": {"pausesPerMinute": 2, "rewardedPerLevel": 0.5,
      "appSwitchesPerMinute": 1, "networkLossesPerMinute": 0.5},
      "networks": {"direct": {"interstitial": {"fill": 0.7, "latency": 1.5}}}})");
  adsim::SimOptions o;
  o.players = 3;
  o.minutes = 4;
  o.seed = 7;
  const std::string first = adsim::reportJson(adsim::simulateAll(c, o), o);
  EXPECT_EQ(adsim::reportJson(adsim::simulateAll(c, o), o), first);
  EXPECT_THAT(first, HasSubstr("\"players\": 3"));
  o.seed = 8;
  EXPECT_NE(adsim::reportJson(adsim::simulateAll(c, o), o), first);
}

TEST(AdSim, BadConfigurationsAreRefusedWithTheirReason) {
  const std::pair<const char*, const char*> cases[] = {
      {"not json", "not a JSON document"},
      {"[1, 2]", "/: expected an object"},
      {R"({"remote": {"adDelay": 5}})", "/remote/adDelay: a remote setting is text"},
      {R"({"networks": {"other": {}}})", "/networks/other: not a network"},
      {R"({"networks": {"direct": {"interstitial": {"fill": 1.5}}}})", "/networks/direct/interstitial/fill: must be between"},
      {R"({"networks": {"direct": {"banner": {"colour": 1}}}})", "/networks/direct/banner/colour: not a format setting"},
      {R"({"player": {"levels": -1}})", "/player/levels: must be between"},
      {R"({"player": {"speed": 2}})", "/player/speed: not a player setting"},
      {R"({"store": {"Coins": [1]}})", "/store/Coins: a stored value is a whole number or text"},
      {R"({"extra": true})", "/extra: not a part of the configuration"},
  };
  for (const auto& [text, reason] : cases) {
    std::string why;
    EXPECT_FALSE(adsim::parseConfig(text, &why)) << text;
    EXPECT_THAT(why, HasSubstr(reason)) << text;
  }
}

TEST(AdSim, AnUnreadableConfigurationEndsWithExitTwo) {
  std::ostringstream out, err;
  EXPECT_EQ(adsim::runAdSim("/nonexistent/ad-config.json", {}, out, err), 2);
  EXPECT_THAT(err.str(), HasSubstr("cannot read /nonexistent/ad-config.json"));
  EXPECT_EQ(out.str(), "");
}

}  // namespace
