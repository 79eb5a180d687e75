// busline_fuzz: a mutation fuzzer over every document the game reads (level templates, town,
// buses, passengers, prefabs, the countdown table, any other assets/*.json such as settings)
// and over the automation scripts of the scenario tests.
//
//   busline_fuzz --busline BIN --assets DIR --scripts DIR --out DIR [--inputs N] [--jobs J]
//                [--seed S] [--timeout SECONDS] [--minutes M]
//
// Each document input is one mutated file in a private copy of the assets folder, checked by a
// headless run of the game on it (`--assets`): the content is loaded and validated, a level is
// built and driven for three seconds. Each script input is a mutated scenario script run as it
// is. A finding is a crash, a sanitizer report, a hang (the time limit), a run that does not
// end as the automation language says it may (0, 1, 2; 0 for the document checks), or a
// document the game accepted without reporting it that then logged errors in play. Findings
// are saved under DIR/findings/ with the input, the output and a line to reproduce them.
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ChildRun.h"
#include "Mutations.h"
#include "Options.h"

namespace fs = std::filesystem;
using namespace harness;

namespace {

struct Settings : CommonSettings {  // minutes 0: no wall-time limit
  std::string scripts;
  long inputs = 10000;
};

struct Target {
  std::string kind;      // "level template", "town", "buses", "passengers", "prefab", "countdown table", "script", ...
  std::string relative;  // below the assets folder, or the script's path
  std::string text;
};

std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void writeAll(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

std::string kindOf(const std::string& relative) {
  if (relative.rfind("levels/level", 0) == 0) return "level template";
  if (relative == "levels/times.json") return "countdown table";
  if (relative.rfind("prefabs/", 0) == 0) return "prefab";
  return fs::path(relative).stem().string();  // town, buses, passengers, settings, ...
}

std::vector<Target> corpus(const Settings& o) {
  std::vector<Target> out;
  for (const auto& e : fs::recursive_directory_iterator(o.assets)) {
    if (!e.is_regular_file() || e.path().extension() != ".json") continue;
    const std::string rel = fs::relative(e.path(), o.assets).string();
    out.push_back({kindOf(rel), rel, readAll(e.path().string())});
  }
  for (const auto& e : fs::recursive_directory_iterator(o.scripts))
    if (e.is_regular_file() && e.path().extension() == ".scn") out.push_back({"script", e.path().string(), readAll(e.path().string())});
  std::sort(out.begin(), out.end(), [](const Target& a, const Target& b) { return a.relative < b.relative; });
  return out;
}

// The headless check of a document: a level of the content built on it, driven a little.
std::string checkScript(const Target& t, Rng& rng) {
  int level = 1 + static_cast<int>(rng() % 60);
  if (t.kind == "level template") level = std::atoi(t.relative.c_str() + std::string("levels/level").size());
  std::ostringstream s;
  s << "seed " << rng() % 100000 << "\n"
    << "pref-set Mode " << 1 + rng() % 2 << "\n"
    << "pref-set CurrentVehicle " << 1 + rng() % 6 << "\n"
    << "pref-set FirstTime " << rng() % 2 << "\n"
    << "set MainManager.levelIndex " << level << "\n"
    << "scene 3\n"
    << "drive 1 0 0\n"
    << "wait 3\n";
  return s.str();
}

bool isReportLine(const std::string& line) { return line.rfind("error: ", 0) == 0; }

// Error lines that are part of ordinary play, not of a broken document.
bool ordinaryError(const std::string& line) {
  return line == "error: Success" || line == "error: Success 2" || line.find("Data directory") != std::string::npos;
}

// Whether the game reported a problem with a document of the folder: only the mutated one
// differs from the shipped documents, so any such problem (in a level that uses a mutated
// prefab, say) is its report.
// The remote settings document is fetched by address: its reports are the remote config's own
// lines (a failed fetch, a value left out), after which the defaults apply.
bool reported(const std::string& output, const std::string& assets) {
  return output.find("error: " + assets + "/") != std::string::npos ||
         output.find("error: Remote config") != std::string::npos;
}

// A document that was not reported but made the run log errors.
std::string unreportedTrouble(const std::string& output, const std::string& assets) {
  if (reported(output, assets)) return "";
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);)
    if (isReportLine(line) && !ordinaryError(line)) return line.substr(0, 160);
  return "";
}

class Findings {
 public:
  explicit Findings(std::string dir) : dir_(std::move(dir)) { fs::create_directories(dir_); }

  void add(const std::string& what, const std::string& signature, const Target& t, long input,
           const std::string& mutated, const std::string& check, const ChildResult& r, const std::string& command) {
    std::lock_guard lock(mutex_);
    const std::string key = what + " | " + t.kind + " | " + signature;
    if (seen_[key]++ >= 2) return;  // a few reproducers of each are enough
    char name[64];
    std::snprintf(name, sizeof name, "%06ld-", input);
    std::string slug = what.substr(0, what.find(' '));
    const fs::path d = fs::path(dir_) / (name + slug + "-" + fs::path(t.relative).stem().string());
    fs::create_directories(d);
    writeAll((d / fs::path(t.relative).filename()).string(), mutated);
    if (!check.empty()) writeAll((d / "check.scn").string(), check);
    writeAll((d / "output.txt").string(), r.output);
    writeAll((d / "finding.txt").string(), what + "\n" + t.kind + ": " + t.relative + "\n" + signature + "\n\nreproduce:\n  " + command + "\n");
  }
  const std::map<std::string, int>& all() const { return seen_; }

 private:
  std::string dir_;
  std::mutex mutex_;
  std::map<std::string, int> seen_;
};

int parse(int argc, char** argv, Settings& o) {
  Options options("busline_fuzz", o);
  options.path("--scripts", o.scripts);
  options.number("--inputs", o.inputs);
  return options.parse(argc, argv, [&] { return !o.assets.empty() && !o.scripts.empty() && o.inputs >= 1; },
                       "--busline BIN --assets DIR --scripts DIR --out DIR [--inputs N] [--jobs J] [--seed S] [--timeout S] [--minutes M]");
}

}  // namespace

int main(int argc, char** argv) {
  Settings o;
  if (int code = parse(argc, argv, o); code >= 0) return code;
  const std::vector<Target> targets = corpus(o);
  if (targets.empty()) {
    std::fprintf(stderr, "busline_fuzz: nothing to fuzz under %s and %s\n", o.assets.c_str(), o.scripts.c_str());
    return 2;
  }
  // Document kinds and scripts take turns, so every kind gets its share whatever its file count.
  std::map<std::string, std::vector<const Target*>> byKind;
  for (const Target& t : targets) byKind[t.kind].push_back(&t);
  std::vector<std::string> kinds;
  for (const auto& [k, list] : byKind) kinds.push_back(k);

  fs::remove_all(fs::path(o.out) / "work");
  Findings findings((fs::path(o.out) / "findings").string());
  std::atomic<long> next{0}, done{0};
  struct Runs {
    long count = 0;
    double seconds = 0, longest = 0;
  };
  std::mutex countMutex;
  std::map<std::string, Runs> runs;  // by kind: how many, and how long they took
  const auto start = std::chrono::steady_clock::now();

  auto worker = [&](int w) {
    const fs::path work = fs::path(o.out) / "work" / ("w" + std::to_string(w));
    const fs::path assets = work / "assets";
    fs::create_directories(work);
    fs::copy(o.assets, assets, fs::copy_options::recursive);
    const auto deadline = start + std::chrono::duration<double>(o.minutes > 0 ? o.minutes * 60 : 1e9);
    for (long i; std::chrono::steady_clock::now() < deadline && (i = next++) < o.inputs;) {
      Rng rng(o.seed * 1000003ULL + static_cast<unsigned long long>(i));
      const auto& list = byKind[kinds[static_cast<size_t>(i) % kinds.size()]];
      const Target& t = *list[rng() % list.size()];
      std::string applied;
      const bool script = t.kind == "script";
      const std::string mutated = script ? mutateScript(t.text, rng, applied) : mutateDocument(t.text, rng, applied);
      const fs::path data = work / "data";
      fs::remove_all(data);
      fs::create_directories(data);
      std::string check, file;
      std::vector<std::string> argv{o.busline, "--data-dir", data.string()};
      if (script) {
        file = (work / "input.scn").string();
        writeAll(file, mutated);
        argv.insert(argv.end(), {"--assets", assets.string(), "--script", file});
      } else {
        file = (assets / t.relative).string();
        writeAll(file, mutated);
        check = checkScript(t, rng);
        writeAll((work / "check.scn").string(), check);
        argv.insert(argv.end(), {"--assets", assets.string(), "--script", (work / "check.scn").string()});
      }
      const ChildResult r = runChild(argv, o.timeout, work.string());
      if (!script) writeAll(file, t.text);  // the next input starts from the shipped document
      std::string what, signature;
      if (r.ending != Ending::Exited) {
        what = r.kind();
        signature = r.ending == Ending::Sanitizer ? reportSignature(r.output) : applied;
      } else if (r.exitCode > 2) {
        what = "exit " + std::to_string(r.exitCode);
        signature = applied;
      } else if (!script && r.exitCode != 0 && !reported(r.output, assets.string())) {
        // The check drives a bus: it may stop short only when the document was reported.
        what = "check failed without a report";
        signature = r.output.substr(r.output.rfind('\n', r.output.size() - 2) + 1, 160);
      } else if (!script) {
        signature = unreportedTrouble(r.output, assets.string());
        if (!signature.empty()) what = "accepted without a report";
      }
      if (!what.empty()) {
        std::string command = o.busline + " --data-dir /tmp/busline-repro --assets ASSETS --script " +
                              (script ? std::string("INPUT.scn") : std::string("check.scn"));
        if (!script) command += "   (ASSETS: a copy of the assets folder with " + t.relative + " replaced by the saved file)";
        findings.add(what, signature + " [" + applied + "]", t, i, mutated, check, r, command);
      }
      {
        std::lock_guard lock(countMutex);
        Runs& k = runs[t.kind];
        ++k.count;
        k.seconds += r.seconds;
        k.longest = std::max(k.longest, r.seconds);
      }
      const long n = ++done;
      if (n % 500 == 0) std::fprintf(stderr, "busline_fuzz: %ld inputs\n", n);
    }
  };
  std::vector<std::thread> pool;
  for (int w = 0; w < o.jobs; ++w) pool.emplace_back(worker, w);
  for (auto& t : pool) t.join();
  fs::remove_all(fs::path(o.out) / "work");

  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("fuzz: %ld inputs in %.0f s with %d jobs (seed %llu)\n", done.load(), seconds, o.jobs, o.seed);
  for (const auto& [kind, k] : runs)
    std::printf("  %-16s %5ld  (%.2f s each, longest %.1f s)\n", kind.c_str(), k.count, k.seconds / k.count, k.longest);
  int count = 0;
  for (const auto& [key, n] : findings.all()) count += n;
  std::printf("findings: %d", count);
  if (count) std::printf(" (saved under %s/findings)", o.out.c_str());
  std::printf("\n");
  for (const auto& [key, n] : findings.all()) std::printf("  %4d x %s\n", n, key.c_str());
  return count == 0 ? 0 : 1;
}
