// A whole level simulated headless: the gameplay scene loaded, the route driven by the
// autopilot, the clear paid. Reports how many times faster than real time it runs.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "menu/MainManager.h"
#include "gameplay/levels/Autopilot.h"
#include "platform/engine/Engine.h"
#include "platform/engine/MemoryPreferenceStore.h"
#include "platform/engine/PreferenceStore.h"

namespace {

constexpr double kFrame = 1.0 / 60;

void BM_WholeLevel(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  eng::Engine engine;
  double gameSeconds = 0, wallSeconds = 0;
  for (auto _ : state) {
    const auto started = std::chrono::steady_clock::now();
    eng::setPrefs(std::make_shared<eng::MemoryPreferenceStore>());
    eng::prefs().setInt("Mode", 1);
    eng::prefs().setInt("FirstTime", 0);
    MainManager::levelIndex = level;
    engine.scenes().load(3);
    const double begun = engine.time().game;
    engine.runFrames(1, kFrame);
    levels::Autopilot pilot(levels::Autopilot::Goal::Route);
    const levels::AutopilotRun run = levels::runAutopilot(pilot, 300, [&] { engine.runFrames(1, kFrame); });
    if (!run.reached) {
      state.SkipWithError(run.why.c_str());
      return;
    }
    engine.runFrames(static_cast<int>(3.5 / kFrame), kFrame);  // the congratulation wait and the payout
    gameSeconds += engine.time().game - begun;
    wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  }
  state.counters["game_s_per_run"] = gameSeconds / static_cast<double>(state.iterations());
  // Wall time per frame of game logic and physics (the scene load included), at 60 frames a second.
  state.counters["frame_us"] = wallSeconds * 1e6 / (gameSeconds / kFrame);
  // Game seconds simulated per wall second: the speed-up over real time.
  state.counters["x_real_time"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WholeLevel)->Arg(1)->Arg(9)->Arg(28)->Unit(benchmark::kMillisecond)->UseRealTime();

// Building a level: the frame at whose end the gameplay scene replaces the last one, copying
// the template, placing the bus and waking every behaviour.
void BM_LoadLevel(benchmark::State& state) {
  eng::Engine engine;
  eng::setPrefs(std::make_shared<eng::MemoryPreferenceStore>());
  eng::prefs().setInt("Mode", 1);
  MainManager::levelIndex = static_cast<int>(state.range(0));
  engine.scenes().load(3);
  engine.runFrames(2, kFrame);  // documents read and cached by the first load
  for (auto _ : state) {
    engine.scenes().load(3);
    engine.frame(kFrame);
  }
}
BENCHMARK(BM_LoadLevel)->Arg(1)->Arg(28)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
