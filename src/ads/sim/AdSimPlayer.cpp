/*
 * Simulates one player's session and gathers figures on the ads it met. simulatePlayer seeds the
 * random sources, installs an in-memory store and runs a Player, which steers the game with script
 * lines and lets the autopilot drive. The drive and the waits advance through Watcher::frame,
 * which steps the engine and compares the ads on screen with those of the frame before. Player and
 * Watcher fill one shared PlayerStats; Player also tells the watcher when a level starts or ends,
 * when the bus drives and when the user returns, since those moments give the ads their meaning.
 */
#include "ads/sim/AdSimPlayer.h"

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "gameplay/levels/Autopilot.h"
#include "platform/console/ScriptRunner.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/MemoryPreferenceStore.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/engine/Random.h"
#include "platform/sdk/SdkServices.h"
#include "state/PrefKeys.h"

namespace adsim {

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr double kCloseTogether = 10;   // s between one full-screen ad's close and the next's open
constexpr double kReturnWindow = 2;     // s after the return to the app that count as "on return"
// Seconds on the engine's real clock: an interstitial opening at 29.9 counts as early, one at 30
// does not.
constexpr double kEarlyInterstitial = 30;

// Watches what the networks show, frame by frame, and keeps the player's figures.
class Watcher {
 public:
  Watcher(eng::Engine& engine, PlayerStats& stats) : engine_(engine), stats_(stats) {}

  double now() const { return engine_.time().real; }
  bool fullScreenUp() const { return sdk::services().screen.fullScreenShowing(); }

  // The engine steps first so that sample sees the screen as this frame left it. A script line run
  // by everyFrame comes after the sample, so its effect on the ads is noticed a frame later.
  void frame() {
    engine_.frame(kFrame);
    sample();
    if (everyFrame) everyFrame();
  }
  // Also ends when the session's limit is reached, so a caller may get less time than it asked for
  // and has to check stopped() where that matters.
  void framesFor(double seconds) {
    for (double until = now() + seconds; now() < until && !stopped();) frame();
  }
  bool stopped() const { return now() >= limit; }

  // Runs after each driving frame, so ads seen during a pause or between levels add up in run_
  // until the bus drives again.
  void driving() { run_ = 0; }
  void returnedToApp() { returnedAt_ = now(); }
  void levelEnded() { transitionSince_ = now(), interstitialInTransition_ = false; }
  // Closes the transition levelEnded opened. Before the first level none is open (-1), so nothing
  // is counted, and a session that ends between levels leaves its last transition out.
  void levelStarted() {
    if (transitionSince_ < 0) return;
    ++stats_.transitions;
    if (interstitialInTransition_) ++stats_.transitionsWithInterstitial;
    transitionSince_ = -1;
  }

  // While this is 0, stopped() already holds and framesFor runs no frame, so it has to be set
  // before the first wait.
  double limit = 0;
  std::function<void()> everyFrame;  // the player's own clock: the network coming back

 private:
  // Counts openings rather than frames: a banner is recorded when its id was not there on the
  // previous sample, a full-screen ad when none was up then. An ad that stays for 300 frames is
  // thus one impression.
  void sample() {
    const sdk::AdScreen& screen = sdk::services().screen;
    std::set<int> showing;
    for (const sdk::ShownBanner& b : screen.banners()) {
      showing.insert(b.id);
      if (!bannersUp_.count(b.id)) record(b.format, b.network);
    }
    bannersUp_ = std::move(showing);
    const bool up = screen.fullScreenShowing();
    if (up && !fullScreenWasUp_) {
      const sdk::ShownFullScreen& f = *screen.fullScreen();
      const double t = now();
      record(f.format, f.network);
      if (stats_.firstFullScreenAt < 0) stats_.firstFullScreenAt = t;
      // Measured from close to open: after a close at 50 s, an opening at 58 s counts and one at
      // 60 s does not.
      if (lastClosedAt_ >= 0 && t - lastClosedAt_ < kCloseTogether) ++stats_.fullScreenWithin10s;
      // The ad must open within 2 s of the return, and the return must come less than 30 s after
      // the last close. With a close at 100 s, a return at 120 s and an ad at 121 s, both hold (1
      // and 20) and the ad counts.
      if (returnedAt_ >= 0 && t - returnedAt_ <= kReturnWindow && lastClosedAt_ >= 0 && returnedAt_ - lastClosedAt_ < kCloseTogether * 3)
        ++stats_.adOnReturnAfterAd;
      if (f.format == sdk::AdFormat::Interstitial) {
        if (t < kEarlyInterstitial) ++stats_.interstitialInFirst30s;
        if (transitionSince_ >= 0) interstitialInTransition_ = true;
      }
      stats_.longestFullScreenRun = std::max(stats_.longestFullScreenRun, ++run_);
    }
    // Set on the first frame without the ad, so the checks above compare a new ad with the close
    // of the one before it.
    if (!up && fullScreenWasUp_) lastClosedAt_ = now();
    fullScreenWasUp_ = up;
  }

  void record(sdk::AdFormat f, sdk::AdNetwork n) {
    Impression i;
    i.format = f;
    i.network = n;
    i.placement = engine_.scenes().currentName();
    i.at = now();
    i.revenue = sdk::services().simulation.format(n, f).revenue;
    stats_.impressions.push_back(i);
  }

  eng::Engine& engine_;
  PlayerStats& stats_;
  std::set<int> bannersUp_;
  bool fullScreenWasUp_ = false;
  double lastClosedAt_ = -1, returnedAt_ = -1, transitionSince_ = -1;
  bool interstitialInTransition_ = false;
  int run_ = 0;
};

// Values the configuration leaves out keep the simulation's own behaviour; a format that is given
// replaces that format's whole behaviour, not single fields of it.
void tuneNetworks(const Config& c) {
  sdk::AdSimulation& sim = sdk::services().simulation;
  for (int n = 0; n < sdk::kAdNetworkCount; ++n) {
    const NetworkConfig& nc = c.networks[n];
    sdk::NetworkBehaviour& nb = sim.network(static_cast<sdk::AdNetwork>(n));
    if (nc.initCompletes) nb.initCompletes = *nc.initCompletes;
    if (nc.initSeconds) nb.initSeconds = *nc.initSeconds;
    for (int f = 0; f < sdk::kAdFormatCount; ++f) {
      if (!nc.formats[f]) continue;
      nb.formats[f] = *nc.formats[f];
      // Fills drawn from the player's own seed, so players differ and a seed repeats.
      sim.setFillRate(static_cast<sdk::AdNetwork>(n), static_cast<sdk::AdFormat>(f), nc.formats[f]->fillRate);
    }
  }
}

// Wraps a remote value for a script line, putting a backslash before quotes and backslashes, so
// that a"b becomes "a\"b" and stays one argument.
std::string quoted(const std::string& text) {
  std::string out = "\"";
  for (char ch : text) {
    if (ch == '"' || ch == '\\') out += '\\';
    out += ch;
  }
  return out + "\"";
}

class Player {
 public:
  Player(const Config& c, unsigned seed, double minutes)
      : config_(c), model_(c.player), random_(seed), watch_(engine_, stats_), out_(), lines_("ad-sim", out_) {
    watch_.limit = minutes * 60;
    // Runs on each watched frame, so the network also comes back during a pause, a menu visit or
    // an ad. An offlineUntil_ of 0 means the network is not down.
    watch_.everyFrame = [this] {
      if (offlineUntil_ > 0 && watch_.now() >= offlineUntil_) {
        line("net on");
        offlineUntil_ = 0;
      }
    };
  }

  PlayerStats run() {
    tuneNetworks(config_);
    // The remote settings fetched are the configuration's, and only those.
    line("remote-clear");
    for (const auto& [key, value] : config_.remote) line("remote " + key + " " + quoted(value));
    // The configured store may already hold coins and levels, so the starting values are kept and
    // the stats report only the difference.
    const int coins = eng::prefs().getInt(keys::Coins, 0);
    const int unlocked = eng::prefs().getInt(keys::UnlockedLevels, 0) + eng::prefs().getInt(keys::Mode2, 0);
    line("set MainManager.levelIndex " + std::to_string(model_.startLevel));
    line("scene 3");
    watch_.frame();
    while (!watch_.stopped() && (model_.levels == 0 || stats_.levelsCleared < model_.levels)) {
      if (!playLevel()) break;
    }
    stats_.seconds = watch_.now();
    stats_.coinsEarned = eng::prefs().getInt(keys::Coins, 0) - coins;
    stats_.levelsUnlocked = eng::prefs().getInt(keys::UnlockedLevels, 0) + eng::prefs().getInt(keys::Mode2, 0) - unlocked;
    return stats_;
  }

 private:
  bool line(const std::string& text) { return lines_.run(text).exitCode == 0; }
  // Makes one draw per call, so the caller sets the time scale. A zero chance takes no draw, and a
  // habit that is switched off therefore does not shift the random sequence of the others.
  bool chance(double perSecond) { return perSecond > 0 && random_.value() < perSecond; }

  // Waits until `done` holds, a full-screen ad being left to close by itself first.
  template <typename F>
  bool waitFor(F done, double limit) {
    // The condition is tested again on return, so it still counts when it comes true on the very
    // last frame. False means that the limit or the session ran out first.
    const double until = watch_.now() + limit;
    while (!done() && watch_.now() < until && !watch_.stopped()) watch_.frame();
    return done();
  }

  // Rolls the habits at most once per second of driving, which is why the per-minute rates are
  // divided by 60: 0.5 pauses a minute gives a chance of about 0.0083 each second, or one pause in
  // two minutes on average.
  void whileDriving() {
    watch_.driving();
    const double now = watch_.now();
    if (now < nextHabitAt_) return;
    nextHabitAt_ = now + 1;
    if (chance(model_.pausesPerMinute / 60)) {
      line("call LevelManager.Pause");
      watch_.framesFor(model_.pauseSeconds);
      waitFor([&] { return !watch_.fullScreenUp(); }, 60);
      line("call LevelManager.Resume");
    }
    if (chance(model_.appSwitchesPerMinute / 60)) {
      line("focus off");
      watch_.framesFor(model_.awaySeconds);
      line("focus on");
      // Marked before the next frame is sampled, so an ad that opens on that frame already falls
      // within the return window.
      watch_.returnedToApp();
      watch_.frame();
      waitFor([&] { return !watch_.fullScreenUp(); }, 60);
      line("call LevelManager.Resume");  // the level waits when the window loses focus
    }
    // A new loss is rolled only while the network is up; otherwise it would push back the end of
    // the current one.
    if (offlineUntil_ == 0 && chance(model_.networkLossesPerMinute / 60)) {
      line("net off");
      offlineUntil_ = watch_.now() + model_.offlineSeconds;
    }
  }

  // Drives one level and moves on to the next; false when the player cannot go on.
  bool playLevel() {
    ++stats_.levelsPlayed;
    watch_.levelStarted();
    levels::Autopilot pilot(levels::Autopilot::Goal::Route);
    // The callback advances the game, so ads are sampled and habits acted out in the middle of the
    // drive.
    const levels::AutopilotRun drive = levels::runAutopilot(pilot, 900, [&] {
      watch_.frame();
      whileDriving();
    });
    // A drive cut short by the session's end counts as played, but neither as cleared nor as the
    // start of a transition.
    if (watch_.stopped()) return false;
    watch_.levelEnded();
    // Taken before leaving the level. The old level is scene 3 as well, so the index alone would
    // report a reload at once; the load count tells the new scene from the old.
    const uint64_t loads = engine_.scenes().loads();
    auto reloaded = [&] { return engine_.scenes().loads() != loads && engine_.scenes().currentIndex() == 3; };
    if (!drive.reached) {
      waitFor([&] { return !watch_.fullScreenUp(); }, 60);
      watch_.framesFor(1);
      line("call LevelManager.Restarts");
    } else {
      ++stats_.levelsCleared;
      // The congratulation (3 s), the clear panel and the notice before its interstitial (0.7 s):
      // a player reads the panel before pressing on.
      watch_.framesFor(5);
      if (model_.levels > 0 && stats_.levelsCleared >= model_.levels) {
        waitFor([&] { return !watch_.fullScreenUp(); }, 60);
        return false;  // played what the model plays
      }
      waitFor([&] { return !watch_.fullScreenUp(); }, 60);
      if (chance(model_.rewardedPerLevel)) {
        line("call AdsManager.ShowRewardedAd");
        watch_.frame();
        waitFor([&] { return !watch_.fullScreenUp(); }, 60);
      }
      if (chance(model_.homePerLevel)) {
        line("call LevelManager.Homes");
        waitFor([&] { return engine_.scenes().loads() != loads; }, 30);
        watch_.framesFor(model_.menuSeconds);
        waitFor([&] { return !watch_.fullScreenUp(); }, 60);
        line("scene 3");
      } else {
        line("call LevelManager.NextLevel");
      }
    }
    if (!waitFor(reloaded, 60)) {
      // waitFor also fails when the session's time is up, which is a normal end and must not be
      // reported as a problem.
      if (watch_.stopped()) return false;  // the session ended first
      stats_.problem = "the next level did not load within 60 s (scene " + engine_.scenes().currentName() +
                       "; the game's last lines: " + lastLogLines(4) + ")";
      return false;
    }
    return true;
  }

  std::string lastLogLines(size_t n) {
    const auto& lines = lines_.log().lines();
    std::string out;
    // Starts n lines from the end: 10 lines and n = 4 give index 6. With n lines or fewer it
    // starts at 0, since the unsigned subtraction would wrap around.
    for (size_t i = lines.size() > n ? lines.size() - n : 0; i < lines.size(); ++i)
      out += (out.empty() ? "\"" : " | \"") + lines[i].text + "\"";
    return out;
  }

  const Config& config_;
  const PlayerModel& model_;
  eng::Random random_;
  // The engine and the stats are declared before watch_, which holds references to both, and out_
  // before lines_, which is built on it. Members are constructed in this order, so keep it.
  eng::Engine engine_;
  PlayerStats stats_;
  Watcher watch_;
  std::ostringstream out_;
  eng::ScriptSession lines_;
  double nextHabitAt_ = 0;
  double offlineUntil_ = 0;
};

}  // namespace

PlayerStats simulatePlayer(const Config& config, int player, unsigned seed, double minutes) {
  // Two seeds come from the same pair: seed 1 and player 2 give 7921 here and 104731 for the
  // habits. The same pair gives the same seeds again.
  eng::Random::seedAll(seed * 7919u + static_cast<unsigned>(player));
  auto store = std::make_shared<eng::MemoryPreferenceStore>();
  for (const auto& [key, value] : config.store) {
    if (const int* i = std::get_if<int>(&value)) store->setInt(key, *i);
    else store->setString(key, std::get<std::string>(value));
  }
  eng::setPrefs(store);
  // The Player is a temporary, so its engine is destroyed at the end of this statement, while the
  // store is still installed.
  PlayerStats stats = Player(config, seed * 104729u + static_cast<unsigned>(player), minutes).run();
  eng::setPrefs(nullptr);
  return stats;
}

// Impressions name their format and network as scripts do; the rest is field by field.
void to_json(nlohmann::json& j, const Impression& i) {
  j = {{"format", sdk::formatName(i.format)}, {"network", sdk::networkName(i.network)},
       {"placement", i.placement}, {"at", i.at}, {"revenue", i.revenue}};
}

// An unknown format or network name falls back to Banner or Direct, while a missing key throws.
void from_json(const nlohmann::json& j, Impression& i) {
  i.format = sdk::parseFormat(j.at("format").get<std::string>()).value_or(sdk::AdFormat::Banner);
  i.network = sdk::parseNetwork(j.at("network").get<std::string>()).value_or(sdk::AdNetwork::Direct);
  j.at("placement").get_to(i.placement);
  j.at("at").get_to(i.at);
  j.at("revenue").get_to(i.revenue);
}

// The member names are the JSON keys, and reading throws if one is missing. A field added to
// PlayerStats must be listed here too, or it is lost on the way through JSON.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(PlayerStats, seconds, levelsPlayed, levelsCleared, transitions,
                                   transitionsWithInterstitial, impressions, firstFullScreenAt, longestFullScreenRun,
                                   coinsEarned, levelsUnlocked, fullScreenWithin10s, adOnReturnAfterAd,
                                   interstitialInFirst30s, problem)

std::string statsToJson(const PlayerStats& s) { return nlohmann::json(s).dump(); }

PlayerStats statsFromJson(const std::string& text) { return nlohmann::json::parse(text).get<PlayerStats>(); }

}  // namespace adsim
