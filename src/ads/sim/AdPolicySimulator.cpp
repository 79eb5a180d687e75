/*
 * Runs the simulated players, adds up their figures and reports them. runAdSim reads the
 * configuration, passes it to simulateAll and hands the results to the two report functions, which
 * both start from total. simulateAll forks a child for each player, up to one per hardware thread
 * at a time; the child sends its PlayerStats as JSON through a pipe and collect reads them back.
 * Results are stored by player number, so the order in which children finish does not affect the
 * reports.
 */
#include "ads/sim/AdPolicySimulator.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iomanip>
#include <map>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>
#include <thread>

namespace adsim {

namespace {

constexpr sdk::AdFormat kFormats[] = {sdk::AdFormat::Banner, sdk::AdFormat::MRec, sdk::AdFormat::Interstitial,
                                      sdk::AdFormat::AppOpen, sdk::AdFormat::Rewarded};

// A child simulates one player and writes its figures to the pipe.
struct Child {
  // Stays -1 when the pipe or the fork failed, which tells simulateAll to run the player in its
  // own process.
  pid_t pid = -1;
  int fd = -1;
  int player = 0;
};

Child spawnPlayer(const Config& config, const SimOptions& o, int player) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  const pid_t pid = fork();
  if (pid < 0) {
    close(fds[0]);
    close(fds[1]);
    return {};
  }
  if (pid == 0) {
    close(fds[0]);
    const std::string json = statsToJson(simulatePlayer(config, player, o.seed, o.minutes));
    size_t written = 0;
    // write may take only part of the text or be interrupted by a signal, so the loop goes on from
    // what has been written. Any other failure exits with 1, which collect turns into no result.
    while (written < json.size()) {
      const ssize_t n = write(fds[1], json.data() + written, json.size() - written);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) _exit(1);
      written += static_cast<size_t>(n);
    }
    // _exit skips the exit handlers and stream flushing inherited from the parent, which must not
    // run a second time in the child.
    _exit(0);
  }
  // The parent has to give up its write end, or the read in collect would never see the end of the
  // data, and children forked later would inherit it too.
  close(fds[1]);
  return {pid, fds[0], player};
}

std::optional<PlayerStats> collect(Child& c) {
  std::string text;
  char buffer[65536];
  // The pipe is drained before the child is waited for: a child with more text than the pipe holds
  // blocks in write, and would never exit if waitpid came first.
  for (;;) {
    const ssize_t n = read(c.fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    text.append(buffer, static_cast<size_t>(n));
  }
  close(c.fd);
  int status = 0;
  waitpid(c.pid, &status, 0);
  // Only exit code 0 means the whole text was sent. A crash, a failed write or text that cannot be
  // parsed gives no result.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  try {
    return statsFromJson(text);
  } catch (...) {
    return std::nullopt;
  }
}

struct Totals {
  double playerMinutes = 0;
  int levels = 0, cleared = 0, transitions = 0, transitionsWithInterstitial = 0;
  std::map<std::string, int> byFormat, byPlacement;
  double revenue = 0;
  int coins = 0, unlocks = 0;
  int within10s = 0, onReturn = 0, early = 0;
  int longestRun = 0;
  // Stays -1 when no player has a first full-screen time: the table then prints "none shown",
  // while the JSON report carries the -1.
  double firstFullScreenMedian = -1;
  int players = 0, playersWithFullScreen = 0;
  std::vector<std::string> problems;
};

Totals total(const std::vector<PlayerStats>& players) {
  Totals t;
  std::vector<double> firsts;
  for (size_t i = 0; i < players.size(); ++i) {
    const PlayerStats& p = players[i];
    ++t.players;
    t.playerMinutes += p.seconds / 60;
    t.levels += p.levelsPlayed;
    t.cleared += p.levelsCleared;
    t.transitions += p.transitions;
    t.transitionsWithInterstitial += p.transitionsWithInterstitial;
    for (const Impression& m : p.impressions) {
      ++t.byFormat[sdk::formatName(m.format)];
      // Placement and format together form the key, so one placement gets a separate row for each
      // format, and the map keeps the rows sorted.
      ++t.byPlacement[m.placement + " " + sdk::formatName(m.format)];
      t.revenue += m.revenue;
    }
    t.coins += p.coinsEarned;
    t.unlocks += p.levelsUnlocked;
    t.within10s += p.fullScreenWithin10s;
    t.onReturn += p.adOnReturnAfterAd;
    t.early += p.interstitialInFirst30s;
    t.longestRun = std::max(t.longestRun, p.longestFullScreenRun);
    // Negative times are kept out, as they would pull the median down.
    if (p.firstFullScreenAt >= 0) firsts.push_back(p.firstFullScreenAt);
    if (!p.problem.empty()) t.problems.push_back("player " + std::to_string(i + 1) + ": " + p.problem);
  }
  t.playersWithFullScreen = static_cast<int>(firsts.size());
  if (!firsts.empty()) {
    std::sort(firsts.begin(), firsts.end());
    // With an even count this is the upper of the two middle values: for 10, 20, 30 and 40 s,
    // index 2 gives 30.
    t.firstFullScreenMedian = firsts[firsts.size() / 2];
  }
  return t;
}

// A zero divisor gives 0, so a run without levels reports rates of 0 instead of an infinity or a
// NaN.
double per(double n, double d) { return d > 0 ? n / d : 0; }

std::string fixed(double v, int digits = 2) {
  std::ostringstream s;
  s << std::fixed << std::setprecision(digits) << v;
  return s.str();
}

}  // namespace

std::vector<PlayerStats> simulateAll(const Config& config, const SimOptions& o) {
  std::vector<std::optional<PlayerStats>> results(static_cast<size_t>(o.players));
  // hardware_concurrency may return 0 when the number is unknown, and at least one slot is needed
  // for a child to start.
  const int parallel = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
  std::fflush(nullptr);  // a child must not write the parent's buffered output again
  std::vector<Child> running;
  int next = 0;
  // Fills the free slots, then waits for the oldest child. With 4 slots and 10 players, players 0
  // to 3 start together, and player 4 starts once player 0 is collected, even if player 2 ended
  // sooner.
  while (next < o.players || !running.empty()) {
    while (next < o.players && static_cast<int>(running.size()) < parallel) {
      Child c = spawnPlayer(config, o, next);
      if (c.pid < 0) {
        results[static_cast<size_t>(next)] = simulatePlayer(config, next, o.seed, o.minutes);  // no fork: here
      } else {
        running.push_back(c);
      }
      ++next;
    }
    // If no child could be started, the inner loop has already run the remaining players here and
    // there is nothing to collect.
    if (running.empty()) continue;
    Child c = running.front();
    running.erase(running.begin());
    results[static_cast<size_t>(c.player)] = collect(c);
  }
  std::vector<PlayerStats> out;
  for (size_t i = 0; i < results.size(); ++i) {
    if (results[i]) {
      out.push_back(std::move(*results[i]));
    } else {
      // A failed player keeps its place with default figures and a problem text, so the player
      // numbers in the report still match, and it counts towards the number of players.
      PlayerStats failed;
      failed.problem = "the player's simulation ended abnormally";
      out.push_back(failed);
    }
  }
  return out;
}

std::string reportTable(const std::vector<PlayerStats>& players, const SimOptions& o) {
  const Totals t = total(players);
  // Hours are summed over the players: 10 players of 30 minutes each give 300 player-minutes, so 5
  // hours divide the revenue and rewards.
  const double hours = t.playerMinutes / 60;
  std::ostringstream s;
  s << "Ad-policy simulation: " << t.players << " players x " << fixed(o.minutes, 1) << " min (seed " << o.seed
    << "), " << fixed(t.playerMinutes, 1) << " player-minutes, " << t.levels << " levels played, " << t.cleared
    << " cleared\n\n";
  s << "impressions        total   per player-minute   per level\n";
  for (sdk::AdFormat f : kFormats) {
    // A format without impressions has no entry in the map and at would throw, so count is asked
    // first and the row shows 0.
    const int n = t.byFormat.count(sdk::formatName(f)) ? t.byFormat.at(sdk::formatName(f)) : 0;
    s << "  " << std::left << std::setw(16) << sdk::formatName(f) << std::right << std::setw(6) << n << std::setw(20)
      << fixed(per(n, t.playerMinutes)) << std::setw(12) << fixed(per(n, t.levels)) << "\n";
  }
  s << "\nby placement (scene and format)\n";
  for (const auto& [placement, n] : t.byPlacement) s << "  " << std::left << std::setw(28) << placement << std::right << n << "\n";
  s << "\nlevel transitions with an interstitial   " << t.transitionsWithInterstitial << " of " << t.transitions << " ("
    << fixed(100 * per(t.transitionsWithInterstitial, t.transitions), 0) << " %)\n";
  s << "time to the first full-screen ad        "
    << (t.firstFullScreenMedian < 0 ? std::string("none shown") : fixed(t.firstFullScreenMedian, 1) + " s (median)") << "\n";
  s << "longest run of full-screen ads          " << t.longestRun << " without play between\n";
  s << "revenue per player-hour                 " << fixed(per(t.revenue, hours), 4) << " USD\n";
  s << "rewards per player-hour                 " << fixed(per(t.coins, hours), 0) << " coins, "
    << fixed(per(t.unlocks, hours), 1) << " levels unlocked\n";
  s << "\nwarnings\n";
  bool any = false;
  // Prints only the kinds that occurred and notes in any that one did. Problems are listed
  // afterwards without setting it, so "none" can stand above a list of problems.
  auto warn = [&](int n, const char* what) {
    if (n == 0) return;
    any = true;
    s << "  " << n << " x " << what << "\n";
  };
  warn(t.within10s, "two full-screen ads within 10 s");
  warn(t.onReturn, "an ad on return to the app right after an ad");
  warn(t.early, "an interstitial within 30 s of launch");
  if (!any) s << "  none\n";
  for (const std::string& p : t.problems) s << "  " << p << "\n";
  return s.str();
}

std::string reportJson(const std::vector<PlayerStats>& players, const SimOptions& o) {
  const Totals t = total(players);
  const double hours = t.playerMinutes / 60;
  // ordered_json keeps the keys in the order they are added here, where the plain json type would
  // sort them.
  nlohmann::ordered_json j;
  j["players"] = t.players;
  j["minutes"] = o.minutes;
  j["seed"] = o.seed;
  j["playerMinutes"] = t.playerMinutes;
  j["levelsPlayed"] = t.levels;
  j["levelsCleared"] = t.cleared;
  nlohmann::ordered_json formats = nlohmann::ordered_json::object();
  for (sdk::AdFormat f : kFormats) {
    const int n = t.byFormat.count(sdk::formatName(f)) ? t.byFormat.at(sdk::formatName(f)) : 0;
    formats[sdk::formatName(f)] = {{"impressions", n}, {"perPlayerMinute", per(n, t.playerMinutes)}, {"perLevel", per(n, t.levels)}};
  }
  j["formats"] = formats;
  j["placements"] = t.byPlacement;
  j["transitions"] = t.transitions;
  j["transitionsWithInterstitial"] = t.transitionsWithInterstitial;
  j["firstFullScreenSecondsMedian"] = t.firstFullScreenMedian;
  j["longestFullScreenRun"] = t.longestRun;
  j["revenuePerPlayerHour"] = per(t.revenue, hours);
  j["coinsPerPlayerHour"] = per(t.coins, hours);
  j["levelsUnlockedPerPlayerHour"] = per(t.unlocks, hours);
  j["warnings"] = {{"fullScreenWithin10s", t.within10s}, {"adOnReturnAfterAd", t.onReturn}, {"interstitialInFirst30s", t.early}};
  j["problems"] = t.problems;
  return j.dump(2) + "\n";
}

int runAdSim(const std::string& configPath, const SimOptions& o, std::ostream& out, std::ostream& err) {
  std::string why;
  const std::optional<Config> config = readConfigFile(configPath, &why);
  if (!config) {
    err << "busline: --ad-sim: " << why << "\n";
    return 2;
  }
  const std::vector<PlayerStats> players = simulateAll(*config, o);
  out << reportTable(players, o);
  if (!o.jsonPath.empty()) {
    std::ofstream json(o.jsonPath);
    json << reportJson(players, o);
    // Tested after the write, so a file that could not be opened is caught here as well; by then
    // the table has already been printed.
    if (!json) {
      err << "busline: --ad-sim: cannot write " << o.jsonPath << "\n";
      return 2;
    }
  }
  return 0;
}

}  // namespace adsim
