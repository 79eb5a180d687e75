// The window's cost per frame on this machine's OpenGL (llvmpipe under Xvfb in CI), at
// 1280×720 with vsync off: 500 lit boxes, the same under an interface overlay, the overlay
// over a plain clear, a panel-only frame (far clip 2, culling mask 0) over the same scene,
// and a bare clear and swap. Needs a display: run under `xvfb-run -a -s "-screen 0 1280x720x24"`.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "BenchMedians.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Object.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasScaler.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"
#include "platform/frontend/Frontend.h"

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

// The sandbox town with its interface, seen by its chase camera.
Camera& sandboxCamera() {
  Engine::current().scenes().load("sandbox");
  Engine::current().scenes().applyPending();
  return *Object::findPath("/ChaseCamera")->get<Camera>();
}

struct Setup {
  bool boxes = false;
  bool overlay = false;
  bool panelOnly = false;  // the outcome panels' camera settings
  bool sandbox = false;    // the game's sandbox scene instead of the boxes
};

class WindowRun {
 public:
  WindowRun(const Setup& s, int warmUpFrames) {
    Camera& cam = s.sandbox ? sandboxCamera() : addCamera();
    if (s.boxes) addBoxes();
    if (s.overlay) addOverlay();
    if (!s.boxes && !s.sandbox) cam.cullingMask = 0;
    if (s.panelOnly) {
      cam.farClip = 2;
      cam.cullingMask = 0;
    }
    if ((!s.boxes && !s.sandbox) || s.panelOnly) {
      cam.clearMode = Camera::ClearMode::Solid;
      cam.backgroundColor = {0.2f, 0.3f, 0.45f, 1};
    }
    engine_.app.vsync = 0;
    engine_.app.targetFrameRate = -1;
    WindowOptions options;
    options.audio = false;
    frontend_ = Frontend::open(engine_, options, error_);
    if (frontend_)
      for (int i = 0; i < warmUpFrames; ++i) frontend_->step(1.0 / 60);
  }
  bool ok() const { return frontend_ != nullptr; }
  const std::string& error() const { return error_; }
  void frame() { frontend_->step(1.0 / 60); }
  size_t meshesDrawn() const { return frontend_->lastFrame().meshesDrawn; }

 private:
  Engine engine_;
  std::string error_;
  std::unique_ptr<Frontend> frontend_;
};

// Resident memory of the whole process, window and llvmpipe included.
double residentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void runFrames(benchmark::State& state, const Setup& setup) {
  WindowRun run(setup, 5);  // shaders and buffers warmed up
  if (!run.ok()) {
    state.SkipWithError(("no window: " + run.error()).c_str());
    return;
  }
  for (auto _ : state) run.frame();
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["meshes"] = static_cast<double>(run.meshesDrawn());
  state.counters["residentMB"] = residentMegabytes();
}

void BM_Boxes500(benchmark::State& state) { runFrames(state, {true, false, false}); }
void BM_Boxes500WithOverlay(benchmark::State& state) { runFrames(state, {true, true, false}); }
void BM_ClearWithOverlay(benchmark::State& state) { runFrames(state, {false, true, false}); }
void BM_PanelOnlyOverBoxes(benchmark::State& state) { runFrames(state, {true, true, true}); }
void BM_ClearAndSwap(benchmark::State& state) { runFrames(state, {false, false, false}); }
void BM_SandboxDriving(benchmark::State& state) { runFrames(state, {false, false, false, true}); }
void BM_SandboxPanelOnly(benchmark::State& state) { runFrames(state, {false, false, true, true}); }

#define FRAME_BENCHMARK(fn) \
  BENCHMARK(fn)->Unit(benchmark::kMicrosecond)->MinTime(0.5)->UseRealTime()->Repetitions(bench::kRepetitions)
FRAME_BENCHMARK(BM_Boxes500);
FRAME_BENCHMARK(BM_Boxes500WithOverlay);
FRAME_BENCHMARK(BM_ClearWithOverlay);
FRAME_BENCHMARK(BM_PanelOnlyOverBoxes);
FRAME_BENCHMARK(BM_ClearAndSwap);
FRAME_BENCHMARK(BM_SandboxDriving);
FRAME_BENCHMARK(BM_SandboxPanelOnly);

// Opening the window up to its first presented frame (SDL, GL context, shaders, ImGui).
void BM_OpenToFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    WindowRun run({true, true, false}, 1);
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
  std::printf("\nFrames at 1280x720, medians of %d interleaved repetitions:\n", bench::kRepetitions);
  for (const char* name :
       {"BM_Boxes500", "BM_Boxes500WithOverlay", "BM_ClearWithOverlay", "BM_PanelOnlyOverBoxes", "BM_ClearAndSwap",
        "BM_SandboxDriving", "BM_SandboxPanelOnly"})
    if (m.count(name) && m[name] > 0) std::printf("  %-24s %8.1f us  %6.0f fps\n", name, m[name], 1e6 / m[name]);
  if (m.count("BM_PanelOnlyOverBoxes") && m.count("BM_ClearWithOverlay") && m["BM_ClearWithOverlay"] > 0) {
    const double ratio = m["BM_PanelOnlyOverBoxes"] / m["BM_ClearWithOverlay"];
    std::printf("  panel-only / clear + overlay = %.3f  (target <= 1.2: %s)\n", ratio, ratio <= 1.2 ? "met" : "NOT met");
  }
  if (m.count("BM_SandboxDriving") && m.count("BM_SandboxPanelOnly") && m["BM_SandboxPanelOnly"] > 0)
    std::printf("  sandbox driving / panel-only = %.2f\n", m["BM_SandboxDriving"] / m["BM_SandboxPanelOnly"]);
  if (m.count("BM_OpenToFirstFrame"))
    std::printf("  open to first frame      %8.1f ms\n", m["BM_OpenToFirstFrame"] / 1000);
  return 0;
}
