// The engine's own per-frame cost: hook lists, routines, scene objects.
#include <benchmark/benchmark.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"
#include "platform/engine/Reflection.h"

using namespace eng;

namespace {

// Least work a per-frame hook can do: one lookup of the current engine and one addition, so the
// timing is mostly the engine's cost of calling it.
class Spinner : public Component {
 public:
  float angle = 0;
  void frame() override { angle += Engine::current().time().delta; }
  static void reflect(TypeBuilder<Spinner>&) {}
};
ENG_REGISTER_TYPE(Spinner);

class Ticker : public Component {
 public:
  int ticks = 0;
  Routine loop() {
    // Never finishes, so the number of routines in flight stays the same from the first iteration
    // to the last.
    for (;;) {
      co_await nextFrame();
      ++ticks;
    }
  }
  static void reflect(TypeBuilder<Ticker>&) {}
};
ENG_REGISTER_TYPE(Ticker);

// 10,000 objects in trees of ten, one in ten carrying a per-frame behaviour.
void BM_FrameWithBehaviours(benchmark::State& state) {
  Engine engine;
  const int objects = 10000, behaviours = static_cast<int>(state.range(0));
  int made = 0;
  for (int r = 0; r < objects / 10; ++r) {
    Object& root = Object::create("R" + std::to_string(r));
    for (int c = 0; c < 9; ++c) Object::create("C", &root);
    // At most one Spinner per root, so the 1000 roots cap the count; the registered argument of
    // 1000 gives every root one.
    if (made < behaviours) {
      root.add<Spinner>();
      ++made;
    }
  }
  engine.frame(1.0 / 60);  // first frames out of the way
  for (auto _ : state) engine.frame(1.0 / 60);
  state.counters["behaviours"] = behaviours;
}
BENCHMARK(BM_FrameWithBehaviours)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_ResumeRoutines(benchmark::State& state) {
  Engine engine;
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    auto& t = Object::create("T").add<Ticker>();
    t.startRoutine(t.loop());
  }
  engine.frame(1.0 / 60);
  for (auto _ : state) engine.frame(1.0 / 60);
  // One item is one routine resumed in one frame: 100 iterations with 10,000 routines count as
  // 1,000,000 items, which gives a rate per resume.
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ResumeRoutines)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The baseline: 10,000 objects as in BM_FrameWithBehaviours, but all without parent or added
// component.
void BM_EmptyFrame(benchmark::State& state) {
  Engine engine;
  for (int i = 0; i < 10000; ++i) Object::create("O");
  for (auto _ : state) engine.frame(1.0 / 60);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
