// The work of loading each scene of the game (build and first frame) and of one frame of the
// main menu with its panels, headless: the engine, the behaviours and the interface layout.
// Every scene in the build gets its load benchmark, and the summary says which are over the
// goal of 20 ms.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BenchMedians.h"
#include "menu/MainManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/MemoryPreferenceStore.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ui/UiFocus.h"
#include "platform/engine/ui/UiLayout.h"

namespace {

constexpr double kFrame = 1.0 / 60;

void freshStore() {
  eng::setPrefs(std::make_shared<eng::MemoryPreferenceStore>());
  eng::prefs().setInt("Mode", 1);
  eng::prefs().setInt("FirstTime", 0);
}

constexpr double kGoalMs = 20;

// Loads the scene again and again: each time the last copy goes, the new one is built and
// runs its first frame (the documents are read once, the first time).
void sceneLoad(benchmark::State& state, const std::string& scene) {
  eng::Engine engine;
  freshStore();
  MainManager::levelIndex = 1;
  for (auto _ : state) {
    engine.scenes().load(scene);
    engine.scenes().applyPending();
    engine.runFrames(1, kFrame);
  }
}

// One frame of the main menu, the level grid shown, with the layout the window draws from.
void BM_MenuFrame(benchmark::State& state) {
  eng::Engine engine;
  freshStore();
  engine.scenes().load(1);
  engine.scenes().applyPending();
  engine.runFrames(3, kFrame);
  if (MainManager* menu = MainManager::instance.get()) menu->ModeSelect(1);
  engine.runFrames(70, kFrame);  // past the grid's glide
  for (auto _ : state) {
    engine.runFrames(1, kFrame);
    const std::vector<eng::UiElement> order = eng::UiLayout::drawOrder();
    benchmark::DoNotOptimize(eng::UiFocus::resolve(order));  // the focus ring the window draws
  }
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMicrosecond)->Apply(bench::compared);

// A frame of the level grid in which an arrow key moves the focus (right, then back left).
void BM_MenuFocusMove(benchmark::State& state) {
  eng::Engine engine;
  freshStore();
  eng::prefs().setInt("UnlockedLevels", 60);
  engine.scenes().load(1);
  engine.scenes().applyPending();
  engine.runFrames(3, kFrame);
  if (MainManager* menu = MainManager::instance.get()) menu->ModeSelect(1);
  engine.runFrames(70, kFrame);
  bool right = true;
  for (auto _ : state) {
    const char* key = right ? "Right" : "Left";
    right = !right;
    engine.input.sendKeyDown(key);
    engine.runFrames(1, kFrame);
    state.PauseTiming();
    engine.input.sendKeyUp(key);
    engine.runFrames(1, kFrame);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_MenuFocusMove)->Unit(benchmark::kMicrosecond)->Apply(bench::compared);

}  // namespace

int main(int argc, char** argv) {
  for (const eng::SceneDef& scene : eng::SceneRegistry::all())
    benchmark::RegisterBenchmark(("BM_SceneLoad/" + scene.name).c_str(), sceneLoad, scene.name)
        ->Unit(benchmark::kMillisecond)
        ->Apply(bench::compared);
  std::optional<bench::Medians> medians = bench::runInterleaved(argc, argv);
  if (!medians) return 1;
  std::printf("\nScene loads, medians of %d interleaved repetitions (goal under %.0f ms each):\n", bench::kRepetitions,
              kGoalMs);
  for (const eng::SceneDef& scene : eng::SceneRegistry::all()) {
    const auto found = medians->find("BM_SceneLoad/" + scene.name);
    if (found == medians->end()) continue;
    const double ms = found->second / 1000;
    std::printf("  %-10s %6.2f ms  %s\n", scene.name.c_str(), ms, ms < kGoalMs ? "met" : "NOT met");
  }
  return 0;
}
