// Replay speed: level 1 played by the autopilot headless, and the record of that play replayed
// (every input fed again, the digest compared every second). Both report game seconds per wall
// second, so the replay's speed reads against the headless autopilot's in the same run.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>

#include "BenchMedians.h"
#include "platform/console/ScriptRunner.h"
#include "platform/engine/Engine.h"
#include "platform/engine/MemoryPreferenceStore.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/replay/Recorder.h"
#include "platform/replay/Replayer.h"

namespace {

constexpr const char* kPlay[] = {"pref-set Mode 1", "pref-set FirstTime 0", "set MainManager.levelIndex 1", "scene 3",
                                 "autopilot route 300", "wait 3.5"};

// Plays level 1 on a fresh engine and store; returns the game seconds it took.
double playLevel(eng::Recorder* (*makeRecorder)(eng::Engine&), std::optional<eng::rec::Record>* keep) {
  eng::setPrefs(std::make_shared<eng::MemoryPreferenceStore>());
  eng::Engine engine;
  std::unique_ptr<eng::Recorder> recorder(makeRecorder ? makeRecorder(engine) : nullptr);
  const std::string path =
      (std::filesystem::temp_directory_path() / ("busline-bench-replay-" + std::to_string(getpid()))).string();
  std::string why;
  if (recorder && !recorder->start(path, &why)) return -1;
  std::ostringstream out;
  eng::ScriptSession s("bench", out);
  for (const char* line : kPlay)
    if (s.run(line).exitCode != 0) return -1;
  if (recorder) {
    recorder->stop(&why);
    std::ifstream f(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << f.rdbuf();
    *keep = eng::rec::decode(bytes.str(), &why);
    std::remove(path.c_str());
  }
  return engine.time().game;
}

void BM_AutopilotLevel1(benchmark::State& state) {
  double game = 0;
  for (auto _ : state) {
    const double g = playLevel(nullptr, nullptr);
    if (g < 0) {
      state.SkipWithError("the autopilot did not clear level 1");
      return;
    }
    game += g;
  }
  state.counters["x_real_time"] = benchmark::Counter(game, benchmark::Counter::kIsRate);
}

void BM_ReplayLevel1(benchmark::State& state) {
  std::optional<eng::rec::Record> record;
  if (playLevel([](eng::Engine& e) { return new eng::Recorder(e); }, &record) < 0 || !record) {
    state.SkipWithError("the play could not be recorded");
    return;
  }
  double game = 0;
  for (auto _ : state) {
    eng::setPrefs(std::make_shared<eng::MemoryPreferenceStore>());
    eng::Engine engine;
    const eng::ReplayOutcome outcome = eng::replayRecord(*record, engine);
    if (outcome.exitCode != 0) {
      state.SkipWithError(outcome.message.c_str());
      return;
    }
    game += engine.time().game;
  }
  state.counters["x_real_time"] = benchmark::Counter(game, benchmark::Counter::kIsRate);
}

BENCHMARK(BM_AutopilotLevel1)->Unit(benchmark::kMillisecond)->UseRealTime()->Apply(bench::compared);
BENCHMARK(BM_ReplayLevel1)->Unit(benchmark::kMillisecond)->UseRealTime()->Apply(bench::compared);

}  // namespace

BENCHMARK_MAIN();
