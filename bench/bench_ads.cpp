// What the ads manager costs per frame: its frame hook (the cool-down), the SDK queue, and
// every one of its timed sequences in flight at once (restarted as they end), alone on a bare
// engine and inside a running gameplay frame. The manager's own cost is its frame minus the
// bare engine's; it is read next to the gameplay frame.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <optional>

#include "BenchMedians.h"
#include "ads/AdsManager.h"
#include "ads/FireBaseRemoteConfig.h"
#include "menu/MainManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/MemoryPreferenceStore.h"
#include "platform/engine/Object.h"
#include "platform/engine/PreferenceStore.h"
#include "scenes/AdsManagerObject.h"

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kRestartEvery = 60;  // frames: the longest sequence below waits 2 s, so all overlap

void quietStore() {
  eng::setPrefs(std::make_shared<eng::MemoryPreferenceStore>());
  eng::prefs().setInt("Mode", 1);
  eng::prefs().setInt("FirstTime", 0);
}

// Every timed sequence of the manager that waits: the notice around a timed interstitial, the
// no-ad notice, the guard, the reloads of every format, the menu panels' delays.
void startEverySequence(AdsManager& ads) {
  ads.startRoutine(ads.ShowInterstitial_withTimer(2), "ShowInterstitial_withTimer");
  ads.startRoutine(ads.ShowInterstitial(2, 1), "ShowInterstitial");
  ads.startRoutine(ads.NoAd(), "NoAd");
  ads.startRoutine(ads.AllowAppswitch(), "AllowAppswitch");
  ads.startRoutine(ads.loadInter_Admob(), "loadInter_Admob");
  ads.startRoutine(ads.LoadAdmobReward(), "LoadAdmobReward");
  ads.startRoutine(ads.Loadadmobappopen(), "Loadadmobappopen");
  ads.startRoutine(ads.showRemoveAdPanelmainmenu(), "showRemoveAdPanelmainmenu");
  ads.startRoutine(ads.ShowUnlockAll(), "ShowUnlockAll");
  ads.startRoutine(ads._removeAd(), "_removeAd");
  ads.showTime = 0;  // the timed interstitial takes the notice path again next time
}

// Initialised, both banners up, then frames with every sequence kept in flight.
void runWithSequences(benchmark::State& state, eng::Engine& engine) {
  engine.runFrames(static_cast<int>(3 / kFrame), kFrame);  // initialised, formats loaded
  AdsManager* ads = AdsManager::Instance.get();
  if (!ads || !AdsManager::IsInitialize) {
    state.SkipWithError("the ads manager did not initialise");
    return;
  }
  ads->ShowSmallBanner(2);
  ads->ShowLargeBanner(2);
  int frame = 0;
  for (auto _ : state) {
    if (frame++ % kRestartEvery == 0) startEverySequence(*ads);
    engine.frame(kFrame);
  }
}

void BM_BareEngineFrame(benchmark::State& state) {
  eng::Engine engine;
  engine.runFrames(2, kFrame);
  for (auto _ : state) engine.frame(kFrame);
}
BENCHMARK(BM_BareEngineFrame)->Unit(benchmark::kMicrosecond)->Apply(bench::compared);

void BM_AdsManagerFrame(benchmark::State& state) {
  quietStore();
  eng::Engine engine;
  scenes::buildAdsManager();
  eng::Object::create("FireBaseRemoteConfig").add<FireBaseRemoteConfig>();
  runWithSequences(state, engine);
}
BENCHMARK(BM_AdsManagerFrame)->Unit(benchmark::kMicrosecond)->Apply(bench::compared);

// A running level (level 2, classic) with the manager in the scene, as played.
void BM_GameplayFrameWithAds(benchmark::State& state) {
  quietStore();
  eng::Engine engine;
  MainManager::levelIndex = 2;
  engine.scenes().load(3);
  engine.scenes().applyPending();
  runWithSequences(state, engine);
}
BENCHMARK(BM_GameplayFrameWithAds)->Unit(benchmark::kMicrosecond)->Apply(bench::compared);

}  // namespace

int main(int argc, char** argv) {
  const std::optional<bench::Medians> medians = bench::runInterleaved(argc, argv);
  if (!medians) return 1;
  auto median = [&](const char* name) {
    auto it = medians->find(name);
    return it == medians->end() ? 0.0 : it->second;
  };
  const double bare = median("BM_BareEngineFrame");
  const double alone = median("BM_AdsManagerFrame");
  const double gameplay = median("BM_GameplayFrameWithAds");
  if (bare > 0 && alone > 0 && gameplay > 0)
    std::printf("ads manager per frame (every sequence running): %.2f us; gameplay frame with it: %.1f us (%.1f %%)\n",
                alone - bare, gameplay, 100.0 * (alone - bare) / gameplay);
  return 0;
}
