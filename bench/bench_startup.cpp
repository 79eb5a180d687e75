// Start-up as a player gets it, timed from outside the process: `busline` spawned as a player
// starts it (the splash, audio on, the store in a data directory used before) against the bare
// SDL + OpenGL + ImGui reference (`bare_start`), from the spawn to the return of the first
// buffer swap, read by a preloaded probe that also marks the phases on the way. And one level
// played by `--script` from process start to exit, as game seconds per wall second.
// Needs a display: run under `xvfb-run -a -s "-screen 0 1280x720x24"`.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "BenchMedians.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

long long nowNs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

fs::path scratch() {
  static const fs::path dir = [] {
    char pattern[] = "/tmp/bench_startup.XXXXXX";
    const char* made = mkdtemp(pattern);
    return fs::path(made ? made : "/tmp");
  }();
  return dir;
}

struct Spawned {
  bool ok = false;
  std::string why;
  long long startedNs = 0, endedNs = 0;
  std::string output;  // what the child wrote to stdout and stderr (the log)
};

// Runs `args` to its end (killed after 30 s), its output to a file, with `extraEnv` added.
Spawned spawnAndWait(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv) {
  Spawned out;
  const fs::path stdoutFile = scratch() / "child.out";
  std::vector<std::string> envText(extraEnv);
  for (char** e = environ; *e; ++e) envText.emplace_back(*e);
  std::vector<char*> env, argv;
  for (auto& s : envText) env.push_back(s.data());
  env.push_back(nullptr);
  std::vector<std::string> argsCopy(args);
  for (auto& s : argsCopy) argv.push_back(s.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, stdoutFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  pid_t pid = 0;
  out.startedNs = nowNs();
  const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), env.data());
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    out.why = "cannot start " + args[0];
    return out;
  }
  int status = 0;
  const long long deadline = out.startedNs + 30'000'000'000LL;
  for (;;) {
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) break;
    if (nowNs() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      out.why = args[0] + " ran over 30 s";
      return out;
    }
    usleep(200);
  }
  out.endedNs = nowNs();
  std::ifstream in(stdoutFile);
  std::stringstream text;
  text << in.rdbuf();
  out.output = text.str();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    out.why = args[0] + " ended with status " + std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    return out;
  }
  out.ok = true;
  return out;
}

// Milliseconds from the spawn to each phase the probe marked, summed over a benchmark's runs.
using Phases = std::map<std::string, std::vector<double>>;
std::map<std::string, Phases> g_phases;

void timeStart(benchmark::State& state, const std::vector<std::string>& args, const std::string& label) {
  const fs::path probeFile = scratch() / "probe.txt";
  for (auto _ : state) {
    fs::remove(probeFile);
    const Spawned run =
        spawnAndWait(args, {"LD_PRELOAD=" STARTUP_PROBE, "STARTUP_PROBE_FILE=" + probeFile.string()});
    if (!run.ok) {
      state.SkipWithError(run.why.c_str());
      return;
    }
    std::ifstream in(probeFile);
    std::string name;
    long long ns = 0;
    std::optional<double> swapMs;
    Phases& phases = g_phases[label];
    while (in >> name >> ns) {
      const double ms = static_cast<double>(ns - run.startedNs) / 1e6;
      phases[name].push_back(ms);
      if (name == "first-swap") swapMs = ms;
    }
    if (!swapMs) {
      state.SkipWithError((args[0] + " exited without swapping a frame").c_str());
      return;
    }
    state.SetIterationTime(*swapMs / 1000);
  }
}

// The game under test: this build's, or another build's named by BUSLINE_UNDER_TEST (to
// compare two builds in one run).
std::string game() {
  const char* other = std::getenv("BUSLINE_UNDER_TEST");
  return other && *other ? other : BUSLINE_BINARY;
}

// The game as `busline` with no options starts it: the splash.
void BM_StartGame(benchmark::State& state) {
  timeStart(state, {game(), "--data-dir", (scratch() / "data").string()}, "game");
}
void BM_StartBare(benchmark::State& state) { timeStart(state, {BARE_START_BINARY}, "bare"); }

#define START_BENCHMARK(fn) \
  BENCHMARK(fn)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3)->Repetitions(bench::kRepetitions)
START_BENCHMARK(BM_StartGame);
START_BENCHMARK(BM_StartBare);

// One level played by a script, the whole process timed; the game time is the autopilot's
// own account plus the script's closing wait.
void BM_ScriptLevel1(benchmark::State& state) {
  constexpr double kClosingWait = 3.5;
  double gameSeconds = 0, wallSeconds = 0;
  for (auto _ : state) {
    const Spawned run = spawnAndWait(
        {game(), "--data-dir", (scratch() / "data").string(), "--script", BENCH_SCRIPTS "/level1.scn"}, {});
    if (!run.ok) {
      state.SkipWithError(run.why.c_str());
      return;
    }
    const std::string said = "autopilot reached the end of the route in ";
    const auto at = run.output.find(said);
    if (at == std::string::npos) {
      state.SkipWithError("the script did not report the autopilot's time");
      return;
    }
    gameSeconds += std::stod(run.output.substr(at + said.size())) + kClosingWait;
    const double wall = static_cast<double>(run.endedNs - run.startedNs) / 1e9;
    wallSeconds += wall;
    state.SetIterationTime(wall);
  }
  state.counters["x_real_time"] = gameSeconds / wallSeconds;
}
BENCHMARK(BM_ScriptLevel1)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3)->Repetitions(bench::kRepetitions);

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<bench::Medians> medians = bench::runInterleaved(argc, argv);
  if (!medians) return 1;
  auto& m = *medians;
  std::printf("\nStart-up, spawn to first swapped frame, medians of %d interleaved repetitions:\n", bench::kRepetitions);
  if (m.count("BM_StartGame") && m.count("BM_StartBare") && m["BM_StartBare"] > 0) {
    const double ratio = m["BM_StartGame"] / m["BM_StartBare"];
    std::printf("  game %.1f ms, bare SDL + GL + ImGui %.1f ms: ratio %.2f (goal <= 1.3 and < 200 ms: %s)\n",
                m["BM_StartGame"] / 1000, m["BM_StartBare"] / 1000, ratio,
                ratio <= 1.3 && m["BM_StartGame"] < 200000 ? "met" : "NOT met");
  }
  for (const auto& [label, phases] : g_phases) {
    std::printf("  phases of the %s start (median ms from the spawn):", label.c_str());
    std::vector<std::pair<double, std::string>> order;
    for (const auto& [name, values] : phases) order.emplace_back(median(values), name);
    std::sort(order.begin(), order.end());
    for (const auto& [ms, name] : order) std::printf(" %s %.1f", name.c_str(), ms);
    std::printf("\n");
  }
  return 0;
}
