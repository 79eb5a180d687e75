// The work of loading each scene of the game (build and first frame) and of one frame of the
// main menu with its panels, headless: the engine, the behaviours and the interface layout.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "menu/MainManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/MemoryPreferenceStore.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/engine/ui/UiFocus.h"
#include "platform/engine/ui/UiLayout.h"

namespace {

constexpr double kFrame = 1.0 / 60;

void freshStore() {
  eng::setPrefs(std::make_shared<eng::MemoryPreferenceStore>());
  eng::prefs().setInt("Mode", 1);
  eng::prefs().setInt("FirstTime", 0);
}

// Loads scene `range(0)` from the one before it: the old scene goes, the new one is built and
// runs its first frame.
void BM_SceneLoad(benchmark::State& state) {
  const int scene = static_cast<int>(state.range(0));
  eng::Engine engine;
  freshStore();
  MainManager::levelIndex = 1;
  for (auto _ : state) {
    engine.scenes().load(scene);
    engine.scenes().applyPending();
    engine.runFrames(1, kFrame);
  }
}
BENCHMARK(BM_SceneLoad)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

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
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMicrosecond);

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
BENCHMARK(BM_MenuFocusMove)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
