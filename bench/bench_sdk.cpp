// The simulated SDKs' share of a frame: the queue with nothing due and with ad events due, and
// reading a remote-config document of the twenty settings.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/engine/Engine.h"
#include "platform/sdk/RemoteConfigDocument.h"
#include "platform/sdk/SdkServices.h"

namespace {

// A frame while ads are loaded and shown in the background: nothing due in the queue.
void BM_FrameWithIdleSdks(benchmark::State& state) {
  eng::Engine engine;
  sdk::SdkServices& sdks = sdk::services();
  for (int i = 0; i < 64; ++i) sdks.queue.post([] {}, 1e9);  // far-off callbacks waiting
  for (auto _ : state) engine.frame(1.0 / 60);
}
BENCHMARK(BM_FrameWithIdleSdks);

// A frame that delivers N load answers: the mediation network answering N loads at once.
void BM_FrameDeliveringLoads(benchmark::State& state) {
  eng::Engine engine;
  sdk::MediationNetwork& m = sdk::mediation();
  m.setSdkKey("bench");
  m.initialize();
  engine.runFrames(30, 1.0 / 60);
  sdk::services().simulation.format(sdk::AdNetwork::Mediation, sdk::AdFormat::Interstitial).loadSeconds = 0;
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < n; ++i) m.loadInterstitial("unit-" + std::to_string(i));
    state.ResumeTiming();
    engine.frame(1.0 / 60);
  }
}
BENCHMARK(BM_FrameDeliveringLoads)->Arg(10);

void BM_ReadRemoteDocument(benchmark::State& state) {
  std::string doc = "{";
  for (int i = 0; i < 20; ++i) doc += (i ? "," : "") + std::string("\"key") + std::to_string(i) + "\":\"" + std::to_string(i) + "\"";
  doc += "}";
  for (auto _ : state) benchmark::DoNotOptimize(sdk::readRemoteConfigDocument(doc));
}
BENCHMARK(BM_ReadRemoteDocument);

}  // namespace

BENCHMARK_MAIN();
