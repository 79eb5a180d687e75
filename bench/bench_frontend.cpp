// The window's cost per frame on this machine's OpenGL (llvmpipe under Xvfb in CI), at
// 1280×720 with vsync off, against a bare SDL + OpenGL + ImGui reference measured in the
// same run (bench/reference): the gameplay scene driven by the autopilot on level 1 and on
// the busiest template, against the reference's 500 lit boxes with its interface; the level
// clear panel, against the reference's clear with its interface. Our own renderer's 500
// boxes, clear + interface and clear + swap are kept as labelled sub-steps.
// Needs a display: run under `xvfb-run -a -s "-screen 0 1280x720x24"`.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "BareWindow.h"
#include "BenchMedians.h"
#include "gameplay/LevelManager.h"
#include "menu/MainManager.h"
#include "gameplay/levels/Autopilot.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/MemoryPreferenceStore.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Object.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasScaler.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"
#include "platform/frontend/Frontend.h"
#include "platform/frontend/GlWindow.h"

using namespace eng;

namespace {

Camera& addCamera() {
  Object& o = Object::create("Main Camera");
  o.tag = "MainCamera";
  o.setLocalPosition({0, 30, -45});
  o.setLocalRotation(Quat::lookRotation(Vec3{0, 0, 5} - o.localPosition()));
  Object& sun = Object::create("Sun");
  sun.setLocalEuler({50, -30, 0});
  sun.add<DirectionalLight>();
  return o.add<Camera>();
}

// 25 × 20 boxes on a ground plane, all in view.
void addBoxes() {
  Object& ground = Object::create("Ground");
  auto& plane = ground.add<MeshRenderer>();
  plane.shape = MeshShape::Plane;
  plane.size = {120, 1, 120};
  plane.color = {0.3f, 0.55f, 0.25f, 1};
  for (int i = 0; i < 500; ++i) {
    Object& o = Object::create("Box");
    o.setLocalPosition({static_cast<float>(i % 25) * 3 - 36, 1, static_cast<float>(i / 25) * 3 - 24});
    o.setLocalEuler({0, static_cast<float>(i * 7 % 90), 0});
    auto& mr = o.add<MeshRenderer>();
    mr.size = {2, 2, 2};
    mr.color = {0.3f + 0.7f * static_cast<float>(i % 5) / 4, 0.3f + 0.7f * static_cast<float>(i % 7) / 6, 0.5f, 1};
  }
}

RectTransform& element(Object& parent, Vec2 lo, Vec2 hi) {
  auto& rt = Object::create("E", &parent).add<RectTransform>();
  rt.anchorMin = lo;
  rt.anchorMax = hi;
  rt.sizeDelta = {0, 0};
  return rt;
}

// A gameplay-like overlay: a top bar with labels, a fill gauge, buttons, a slider and a
// centred panel with a title and two buttons.
void addOverlay() {
  Object& canvas = Object::create("Canvas");
  canvas.add<Canvas>();
  auto& scaler = canvas.add<CanvasScaler>();
  scaler.mode = CanvasScaler::Mode::ScaleWithScreenSize;
  scaler.setReferenceResolution({1280, 720});
  Object& bar = element(canvas, {0, 0.88f}, {1, 1}).object();
  bar.add<Image>().color = {0.1f, 0.1f, 0.3f, 0.9f};
  for (int i = 0; i < 4; ++i) {
    auto& label = element(bar, {0.02f + 0.2f * i, 0.1f}, {0.2f + 0.2f * i, 0.9f}).object().add<Text>();
    label.text = "Coins 1200";
    label.setFontSize(32);
  }
  auto& gauge = element(bar, {0.85f, 0.1f}, {0.95f, 0.9f}).object().add<Image>();
  gauge.fillMethod = Image::FillMethod::Radial360;
  gauge.setFillAmount(0.7f);
  Object& panel = element(canvas, {0.3f, 0.25f}, {0.7f, 0.75f}).object();
  panel.add<Image>().color = {0.95f, 0.95f, 0.95f, 0.95f};
  auto& title = element(panel, {0, 0.7f}, {1, 1}).object().add<Text>();
  title.text = "Level Clear!";
  title.setFontSize(48);
  title.alignment = Text::Align::MiddleCenter;
  title.color = {0.1f, 0.1f, 0.1f, 1};
  for (int i = 0; i < 2; ++i) {
    Object& button = element(panel, {0.1f + 0.45f * i, 0.1f}, {0.45f + 0.45f * i, 0.3f}).object();
    button.add<Image>().color = {0.2f, 0.6f, 0.9f, 1};
    button.add<Button>();
    auto& text = element(button, {0, 0}, {1, 1}).object().add<Text>();
    text.text = i ? "Next" : "Home";
    text.setFontSize(36);
    text.alignment = Text::Align::MiddleCenter;
  }
  element(panel, {0.1f, 0.45f}, {0.9f, 0.55f}).object().add<Slider>().setValue(0.5f);
}

constexpr double kFrame = 1.0 / 60;

struct Setup {
  bool boxes = false;
  bool overlay = false;
  int level = 0;             // the gameplay scene on this level instead of the boxes
  bool clearPanel = false;   // the level played to its clear panel first
};

// The game's window on a synthetic scene or on the gameplay scene. On the gameplay scene each
// frame is driven by the autopilot, as a steady player would drive.
class WindowRun {
 public:
  WindowRun(const Setup& s, int warmUpFrames) {
    if (s.level > 0) {
      error_ = startLevel(s.level, s.clearPanel);
      if (!error_.empty()) return;
    } else {
      Camera& cam = addCamera();
      if (s.boxes) addBoxes();
      if (s.overlay) addOverlay();
      if (!s.boxes) {
        cam.cullingMask = 0;
        cam.clearMode = Camera::ClearMode::Solid;
        cam.backgroundColor = {0.2f, 0.3f, 0.45f, 1};
      }
    }
    WindowOptions options;
    options.audio = false;
    frontend_ = Frontend::open(engine_, options, error_);
    if (frontend_)
      for (int i = 0; i < warmUpFrames; ++i) frame();
  }
  bool ok() const { return frontend_ != nullptr; }
  const std::string& error() const { return error_; }
  // The frame's drawing alone (3D pass, interface, swap), without the game's logic and physics.
  void drawOnly() {
    frontend_->render();
    frontend_->window().swap();
  }
  void frame() {
    if (pilot_) pilot_->drive();
    // The panels and the driving view set their own frame rate: the window is timed uncapped.
    engine_.app.vsync = 0;
    engine_.app.targetFrameRate = -1;
    frontend_->step(kFrame);
  }
  const RenderStats& lastFrame() const { return frontend_->lastFrame(); }
  FrameOrigin origin() const { return frontend_->lastFrameOrigin(); }

 private:
  // The gameplay scene on `level` of classic mode for a returning player; with `toClear` the
  // route is driven headless first and the clear panel waited for.
  std::string startLevel(int level, bool toClear) {
    setPrefs(std::make_shared<MemoryPreferenceStore>());
    prefs().setInt("Mode", 1);
    prefs().setInt("FirstTime", 0);
    MainManager::levelIndex = level;
    engine_.scenes().load(3);
    engine_.scenes().applyPending();
    engine_.runFrames(1, kFrame);
    pilot_ = std::make_unique<levels::Autopilot>(levels::Autopilot::Goal::Route);
    if (!toClear) return "";
    const levels::AutopilotRun run = levels::runAutopilot(*pilot_, 300, [&] { engine_.runFrames(1, kFrame); });
    pilot_.reset();
    if (!run.reached) return "the autopilot did not clear level " + std::to_string(level) + ": " + run.why;
    engine_.runFrames(static_cast<int>(3.5 / kFrame), kFrame);
    const LevelManager* manager = LevelManager::instance.get();
    if (!manager || !manager->LevelClearPanel || !manager->LevelClearPanel->activeInHierarchy())
      return "level " + std::to_string(level) + " cleared but its clear panel is not shown";
    return "";
  }

  Engine engine_;
  std::string error_;
  std::unique_ptr<levels::Autopilot> pilot_;
  std::unique_ptr<Frontend> frontend_;
};

// CPU time of every thread of the process so far, in microseconds: llvmpipe shades pixels on
// threads of its own, which Google Benchmark's CPU column (the calling thread's) leaves out.
double processCpuMicros() {
  rusage r{};
  getrusage(RUSAGE_SELF, &r);
  auto micros = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_usec); };
  return micros(r.ru_utime) + micros(r.ru_stime);
}

// Resident memory of the whole process, window and llvmpipe included.
double residentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// A second of driving (or of the panel) warms shaders and buffers and gets the bus going.
constexpr int kWarmUpFrames = 60;

void runFrames(benchmark::State& state, const Setup& setup, bool drawOnly = false) {
  WindowRun run(setup, kWarmUpFrames);
  if (!run.ok()) {
    state.SkipWithError(("no window: " + run.error()).c_str());
    return;
  }
  int copies = 0, left = 0;
  const double cpuBefore = processCpuMicros();
  for (auto _ : state) {
    if (drawOnly) run.drawOnly();
    else run.frame();
    copies += run.origin() == FrameOrigin::Copied;
    left += run.origin() == FrameOrigin::Left;
  }
  state.counters["allThreadsCpuUs"] = (processCpuMicros() - cpuBefore) / static_cast<double>(state.iterations());
  const bool driving = setup.level > 0 && !setup.clearPanel;
  if (driving && run.lastFrame().meshesGathered == 0) {
    state.SkipWithError("the level was not being driven: a panel covered it");
    return;
  }
  // Frames whose picture was the one before, copied instead of drawn, or left in the back
  // buffer that still held it and only swapped (StillFrame.h).
  state.counters["copied"] = static_cast<double>(copies) / static_cast<double>(state.iterations());
  state.counters["left"] = static_cast<double>(left) / static_cast<double>(state.iterations());
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  // What the last frame's 3D pass drew: shapes, draw calls and triangles of the cameras'
  // passes, and the sun's map's draw calls and triangles.
  const RenderStats& drawn = run.lastFrame();
  state.counters["meshes"] = static_cast<double>(drawn.meshesDrawn);
  state.counters["gathered"] = static_cast<double>(drawn.meshesGathered);
  state.counters["draws"] = static_cast<double>(drawn.draws);
  state.counters["triangles"] = static_cast<double>(drawn.triangles);
  state.counters["shadowDraws"] = static_cast<double>(drawn.casterDraws);
  state.counters["shadowTris"] = static_cast<double>(drawn.casterTriangles);
  state.counters["residentMB"] = residentMegabytes();
}

// The template with the most to draw (see the gathered counter of BM_GameplayDriving).
constexpr int kBusiestTemplate = 28;

void BM_GameplayDriving(benchmark::State& state) { runFrames(state, {false, false, static_cast<int>(state.range(0))}); }
void BM_GameplayClearPanel(benchmark::State& state) { runFrames(state, {false, false, 1, true}); }
// The same clear panel's interface drawn over its clear with nothing else: what the panel
// frame would cost if the game behind it cost nothing.
void BM_ClearPanelDrawingOnly(benchmark::State& state) { runFrames(state, {false, false, 1, true}, true); }
void BM_Boxes500(benchmark::State& state) { runFrames(state, {true, false}); }
void BM_Boxes500WithOverlay(benchmark::State& state) { runFrames(state, {true, true}); }
void BM_ClearWithOverlay(benchmark::State& state) { runFrames(state, {false, true}); }
void BM_ClearAndSwap(benchmark::State& state) { runFrames(state, {false, false}); }

// The bare reference: its 500 lit boxes under its interface, and its interface over a clear.
void referenceFrames(benchmark::State& state, bool boxes) {
  std::string error;
  std::unique_ptr<bare::BareWindow> window = bare::BareWindow::open(error);
  if (!window || (boxes && !window->addBoxes(error))) {
    state.SkipWithError(("no reference window: " + error).c_str());
    return;
  }
  for (int i = 0; i < kWarmUpFrames; ++i) window->frame();
  const double cpuBefore = processCpuMicros();
  for (auto _ : state) window->frame();
  state.counters["allThreadsCpuUs"] = (processCpuMicros() - cpuBefore) / static_cast<double>(state.iterations());
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
void BM_ReferenceBoxes(benchmark::State& state) { referenceFrames(state, true); }
void BM_ReferenceClear(benchmark::State& state) { referenceFrames(state, false); }

// Frames of one repetition: four seconds of game time on the gameplay scene.
#define FRAME_BENCHMARK(fn) \
  BENCHMARK(fn)->Unit(benchmark::kMicrosecond)->Iterations(240)->UseRealTime()->Repetitions(bench::kRepetitions)
FRAME_BENCHMARK(BM_GameplayDriving)->Arg(1)->Arg(kBusiestTemplate);
FRAME_BENCHMARK(BM_GameplayClearPanel);
FRAME_BENCHMARK(BM_ClearPanelDrawingOnly);
FRAME_BENCHMARK(BM_ReferenceBoxes);
FRAME_BENCHMARK(BM_ReferenceClear);
FRAME_BENCHMARK(BM_Boxes500);
FRAME_BENCHMARK(BM_Boxes500WithOverlay);
FRAME_BENCHMARK(BM_ClearWithOverlay);
FRAME_BENCHMARK(BM_ClearAndSwap);

// A sub-step of the start: opening the window up to its first presented frame (SDL, GL
// context, shaders, ImGui) over the boxes, inside a started process.
void BM_OpenToFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    WindowRun run({true, true}, 1);
    if (!run.ok()) {
      state.SkipWithError(("no window: " + run.error()).c_str());
      return;
    }
  }
}
BENCHMARK(BM_OpenToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(bench::kRepetitions);

}  // namespace

int main(int argc, char** argv) {
  std::string why;
  if (!Frontend::available(&why)) {
    std::fprintf(stderr, "bench_frontend needs a display (%s); run it under xvfb-run -a\n", why.c_str());
    return 1;
  }
  std::optional<bench::Medians> medians = bench::runInterleaved(argc, argv);
  if (!medians) return 1;
  auto& m = *medians;
  auto has = [&](const char* name) { return m.count(name) && m[name] > 0; };
  std::printf("\nFrames at 1280x720, medians of %d interleaved repetitions:\n", bench::kRepetitions);
  for (const auto& [name, micros] : m)
    if (name != "BM_OpenToFirstFrame" && micros > 0)
      std::printf("  %-28s %8.1f us  %6.0f fps\n", name.c_str(), micros, 1e6 / micros);
  // Frame rates: a ratio over 1 is faster than the reference.
  auto fpsRatio = [&](const char* ours, const char* reference, double goal) {
    if (!has(ours) || !has(reference)) return;
    const double r = m[reference] / m[ours];
    std::printf("  %s fps / %s fps = %.2f  (goal >= %.1f: %s)\n", ours, reference, r, goal, r >= goal ? "met" : "NOT met");
  };
  fpsRatio("BM_GameplayDriving/1", "BM_ReferenceBoxes", 0.8);
  const std::string busiest = "BM_GameplayDriving/" + std::to_string(kBusiestTemplate);
  fpsRatio(busiest.c_str(), "BM_ReferenceBoxes", 0.8);
  if (has("BM_GameplayClearPanel") && has("BM_ReferenceClear")) {
    const double r = m["BM_GameplayClearPanel"] / m["BM_ReferenceClear"];
    std::printf("  BM_GameplayClearPanel frame / BM_ReferenceClear frame = %.2f  (goal <= 1.2: %s)\n", r,
                r <= 1.2 ? "met" : "NOT met");
  }
  if (has("BM_GameplayClearPanel") && has("BM_ClearPanelDrawingOnly")) {
    const double r = m["BM_GameplayClearPanel"] / m["BM_ClearPanelDrawingOnly"];
    std::printf("  sub-step, clear panel frame / the same panel's drawing alone = %.2f\n", r);
  }
  if (m.count("BM_OpenToFirstFrame"))
    std::printf("  sub-step, window open to first frame in a started process: %.1f ms\n", m["BM_OpenToFirstFrame"] / 1000);
  return 0;
}
