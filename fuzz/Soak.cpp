// busline_soak: the autopilot plays every level template in both modes with every bus, over
// and over, for a given wall time, each play a headless run of the game binary with random
// pauses, restarts and trips away from the gameplay scene and back.
//
//   busline_soak --busline BIN --minutes M --out DIR [--assets DIR] [--jobs J] [--seed S]
//                [--timeout SECONDS]
//
// --assets plays a folder of the caller's (a copy, say, so that a checkout changing under a long
// soak does not change what it plays).
// Reports plays, clears, levels not cleared, stuck buses, crashes, sanitizer reports and hangs;
// exits 1 when any play was not a clean clear. Each such play is saved under DIR/problems/ with
// its script and output.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ChildRun.h"
#include "Options.h"

namespace fs = std::filesystem;
using namespace harness;

namespace {

constexpr int kTemplates = 29;
constexpr int kBuses = 6;

struct Settings : CommonSettings {
  Settings() {
    minutes = 60;
    timeout = 600;
  }
};

struct Play {
  int level, mode, bus;
};

void writeAll(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Where the play leaves the gameplay scene for a while, when the build has a menu to go to.
std::string awayAndBack(const Play& p, bool menu) {
  std::ostringstream s;
  if (menu) {
    s << "call LevelManager.Homes\nwait 7.5\nexpect-scene 1\n";
  } else {
    s << "scene sandbox\nwait 1\n";
  }
  s << "set MainManager.levelIndex " << p.level << "\nscene 3\n";
  return s.str();
}

std::string playScript(const Play& p, std::mt19937_64& rng, bool menu, std::string& interruptions) {
  std::ostringstream s;
  s << "seed " << rng() % 1000000 << "\n"
    << "pref-set Mode " << p.mode << "\n"
    << "pref-set CurrentVehicle " << p.bus << "\n"
    << "pref-set VehicleLock" << p.bus << " 1\n"
    << "pref-set FirstTime " << (rng() % 4 == 0 ? 1 : 0) << "\n"
    << "set MainManager.levelIndex " << p.level << "\n"
    << "scene 3\n";
  interruptions.clear();
  switch (rng() % 5) {
    case 0:
      interruptions = "pause";
      s << "autopilot next 600\ncall LevelManager.Pause\nwait " << 1 + rng() % 4 << "\ncall LevelManager.Resume\n";
      break;
    case 1:
      interruptions = "restart";
      s << "autopilot next 600\ncall LevelManager.Restarts\nwait 7.5\nexpect-scene 3\n";
      break;
    case 2:
      interruptions = menu ? "home and back" : "away and back";
      s << "autopilot next 600\n" << awayAndBack(p, menu);
      break;
    default: break;
  }
  s << "autopilot route 900\n"
    << "wait 3.5\n"
    << "expect-active LevelManager.LevelClearPanel\n"
    << "expect-inactive LevelManager.LevelFailPanel\n";
  return s.str();
}

// What a play came to: "cleared", "stuck", "not cleared", or the ending of a broken run.
std::string outcomeOf(const ChildResult& r) {
  if (r.ending != Ending::Exited) return r.kind();
  if (r.exitCode == 0) return "cleared";
  if (r.exitCode == 1 && r.output.find("to reach the end of the route") != std::string::npos) return "stuck";
  if (r.exitCode == 1 && r.output.find("to reach the current stop") != std::string::npos) return "stuck";
  if (r.exitCode == 1) return "not cleared";
  return "exit " + std::to_string(r.exitCode);
}

int parse(int argc, char** argv, Settings& o) {
  Options options("busline_soak", o);
  return options.parse(argc, argv, [&] { return o.minutes > 0; },
                       "--busline BIN --minutes M --out DIR [--assets DIR] [--jobs J] [--seed S] [--timeout S]");
}

}  // namespace

int main(int argc, char** argv) {
  Settings o;
  if (int code = parse(argc, argv, o); code >= 0) return code;
  fs::create_directories(fs::path(o.out) / "work");
  // Does the build have the menu scene to go home to?
  const std::string probe = (fs::path(o.out) / "work" / "probe.scn").string();
  writeAll(probe, "scene 1\n");
  const auto game = [&](const fs::path& data, const fs::path& script) {
    std::vector<std::string> argv{o.busline, "--data-dir", data.string(), "--script", script.string()};
    if (!o.assets.empty()) argv.insert(argv.begin() + 1, {"--assets", o.assets});
    return argv;
  };
  const bool menu = runChild(game(fs::path(o.out) / "work" / "probe", probe), 120).exitCode == 0;

  std::vector<Play> plays;
  for (int level = 1; level <= kTemplates; ++level)
    for (int mode = 1; mode <= 2; ++mode)
      for (int bus = 1; bus <= kBuses; ++bus) plays.push_back({level, mode, bus});

  const auto start = std::chrono::steady_clock::now();
  const auto deadline = start + std::chrono::duration<double>(o.minutes * 60);
  std::atomic<long> next{0};
  std::mutex mutex;
  std::map<std::string, long> outcomes, interrupted;
  long played = 0;

  auto worker = [&](int w) {
    const fs::path work = fs::path(o.out) / "work" / ("w" + std::to_string(w));
    fs::create_directories(work);
    while (std::chrono::steady_clock::now() < deadline) {
      const long i = next++;
      std::mt19937_64 rng(o.seed * 7919ULL + static_cast<unsigned long long>(i));
      // Every combination once per round, in a new order each round.
      const long round = i / static_cast<long>(plays.size());
      std::vector<size_t> order(plays.size());
      for (size_t k = 0; k < order.size(); ++k) order[k] = k;
      std::shuffle(order.begin(), order.end(), std::mt19937_64(o.seed + static_cast<unsigned long long>(round)));
      Play p = plays[order[static_cast<size_t>(i) % plays.size()]];
      // Later rounds also play the levels above 29, which draw a template of their own.
      if (round > 0 && p.level >= 10 && rng() % 3 == 0) p.level += 30 + static_cast<int>(rng() % 2);
      std::string interruptions;
      const std::string script = playScript(p, rng, menu, interruptions);
      const fs::path data = work / "data";
      fs::remove_all(data);
      fs::create_directories(data);
      writeAll((work / "play.scn").string(), script);
      const ChildResult r =
          runChild(game(data, work / "play.scn"), o.timeout, work.string());
      const std::string outcome = outcomeOf(r);
      std::lock_guard lock(mutex);
      ++played;
      ++outcomes[outcome];
      if (!interruptions.empty()) ++interrupted[interruptions];
      if (outcome != "cleared") {
        char name[96];
        std::snprintf(name, sizeof name, "%06ld-level%02d-mode%d-bus%d", i, p.level, p.mode, p.bus);
        const fs::path d = fs::path(o.out) / "problems" / name;
        fs::create_directories(d);
        writeAll((d / "play.scn").string(), script);
        writeAll((d / "output.txt").string(), outcome + "\n\n" + r.output);
        std::fprintf(stderr, "busline_soak: %s: %s (%s)\n", name, outcome.c_str(), interruptions.c_str());
      }
      if (played % 100 == 0) std::fprintf(stderr, "busline_soak: %ld plays\n", played);
    }
  };
  std::vector<std::thread> pool;
  for (int w = 0; w < o.jobs; ++w) pool.emplace_back(worker, w);
  for (auto& t : pool) t.join();
  fs::remove_all(fs::path(o.out) / "work");

  const double minutes = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / 60;
  std::printf("soak: %ld plays in %.1f min with %d jobs (seed %llu; %s)\n", played, minutes, o.jobs, o.seed,
              menu ? "home to the menu and back" : "no menu scene in this build: away to the sandbox and back");
  for (const char* k : {"cleared", "not cleared", "stuck", "hang"}) std::printf("  %-12s %ld\n", k, outcomes.count(k) ? outcomes.at(k) : 0L);
  long broken = 0;
  for (const auto& [k, n] : outcomes)
    if (k != "cleared" && k != "not cleared" && k != "stuck" && k != "hang") {
      std::printf("  %-12s %ld\n", k.c_str(), n);
      broken += n;
    }
  if (!broken) std::printf("  %-12s 0\n", "crashes");
  std::printf("interruptions:");
  for (const auto& [k, n] : interrupted) std::printf(" %s %ld;", k.c_str(), n);
  std::printf("\n");
  return played > 0 && outcomes["cleared"] == played ? 0 : 1;
}
