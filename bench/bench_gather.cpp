// The 3D pass's CPU side on the gameplay scene, headless: what the window does each frame
// before it draws (the scene's draw items gathered, the sun found, each camera's view and the
// sun's casters batched), on level 1 and the busiest template while the autopilot drives.
// The game's own frame runs between iterations, untimed. For instruction counts:
//   valgrind --tool=callgrind --toggle-collect='*gatherAndBatch*' build/bench/bench_gather
//     --benchmark_filter=GatherDriving/1
#include <benchmark/benchmark.h>

#include <memory>

#include "BenchMedians.h"
#include "gameplay/levels/Autopilot.h"
#include "menu/MainManager.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Cameras.h"
#include "platform/engine/Engine.h"
#include "platform/engine/MemoryPreferenceStore.h"
#include "platform/engine/Object.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/frontend/SceneGather.h"

using namespace eng;

namespace {

constexpr double kFrame = 1.0 / 60;

// A sun's box of the shadow map's size around the point ahead of the camera: enough to pick
// the casters the window's map would.
Mat4 sunBox(const CameraView& view, Vec3 towardLight) {
  const Vec3 centre = view.position + view.rotation * Vec3{0, 0, 15};
  const Vec3 up = std::fabs(towardLight.y) > 0.99f ? Vec3{0, 0, 1} : Vec3{0, 1, 0};
  return Mat4::orthographic(18, 18, 0, 100) * Mat4::view(centre + towardLight * 50, Quat::lookRotation(-towardLight, up));
}

// Kept out of line so that callgrind can count it alone.
[[gnu::noinline]] size_t gatherAndBatch(ShapeBatches& batches) {
  const std::vector<DrawItem>& items = gatherDrawItems();
  const Lighting lighting = gatherLighting();
  size_t drawn = 0;
  for (Camera* camera : Cameras::active()) {
    const CameraView view = cameraView(*camera, 1280.0f / 720, 720);
    batchForView(items, view, batches);
    drawn += batches.size();
    batchCasters(items, view, sunBox(view, lighting.towardLight), batches);
  }
  return drawn + items.size();
}

void BM_GatherDriving(benchmark::State& state) {
  Engine engine;
  setPrefs(std::make_shared<MemoryPreferenceStore>());
  prefs().setInt("Mode", 1);
  prefs().setInt("FirstTime", 0);
  MainManager::levelIndex = static_cast<int>(state.range(0));
  engine.scenes().load(3);
  engine.scenes().applyPending();
  engine.runFrames(1, kFrame);
  levels::Autopilot pilot(levels::Autopilot::Goal::Route);
  ShapeBatches batches;
  // A second of driving gets the bus going, as the window's benchmark does.
  for (int i = 0; i < 60; ++i) {
    pilot.drive();
    engine.runFrames(1, kFrame);
    gatherAndBatch(batches);
  }
  size_t drawn = 0;
  for (auto _ : state) {
    state.PauseTiming();
    pilot.drive();
    engine.runFrames(1, kFrame);
    state.ResumeTiming();
    drawn = gatherAndBatch(batches);
    benchmark::DoNotOptimize(drawn);
  }
  state.counters["gatheredAndDrawn"] = static_cast<double>(drawn);
}

}  // namespace

BENCHMARK(BM_GatherDriving)->Arg(1)->Arg(28)->Unit(benchmark::kMicrosecond)->Iterations(600)->Apply(bench::compared);

BENCHMARK_MAIN();
