// The kept draw items on the real town: level 1 driven to its clear panel by the autopilot
// (the bus and its wheels moving, traffic, passengers walking and boarding, the HUD and the
// panels coming and going), each frame's items checked against a fresh walk of the scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "gameplay/levels/Autopilot.h"
#include "menu/MainManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/MemoryPreferenceStore.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/frontend/SceneGather.h"

using namespace eng;

namespace {

constexpr double kFrame = 1.0 / 60;

// Bit for bit: the kept items are made by the same arithmetic as a fresh walk's.
bool sameItem(const DrawItem& a, const DrawItem& b) {
  return a.shape == b.shape && std::equal(std::begin(a.instance.model), std::end(a.instance.model), b.instance.model) &&
         std::equal(std::begin(a.instance.normal), std::end(a.instance.normal), b.instance.normal) &&
         std::equal(std::begin(a.instance.color), std::end(a.instance.color), b.instance.color) && a.centre == b.centre &&
         a.radius == b.radius && a.layer == b.layer && a.transparent == b.transparent && a.castsShadow == b.castsShadow;
}

}  // namespace

TEST(SceneGatherLevelTest, KeptItemsMatchAFreshWalkThroughAWholeLevel) {
  Engine engine;
  setPrefs(std::make_shared<MemoryPreferenceStore>());
  prefs().setInt("Mode", 1);
  prefs().setInt("FirstTime", 0);
  MainManager::levelIndex = 1;
  engine.scenes().load(3);
  engine.scenes().applyPending();
  int frames = 0, stale = 0;
  size_t most = 0;
  auto check = [&] {
    const std::vector<DrawItem>& kept = gatherDrawItems();
    const std::vector<DrawItem> fresh = walkDrawItems();
    ++frames;
    most = std::max(most, fresh.size());
    if (kept.size() != fresh.size() || !std::equal(kept.begin(), kept.end(), fresh.begin(), sameItem)) ++stale;
  };
  engine.runFrames(1, kFrame);
  check();
  levels::Autopilot pilot(levels::Autopilot::Goal::Route);
  const levels::AutopilotRun run = levels::runAutopilot(pilot, 300, [&] {
    engine.runFrames(1, kFrame);
    check();
  });
  ASSERT_TRUE(run.reached) << run.why;
  for (int i = 0; i < static_cast<int>(3.5 / kFrame); ++i) {  // the clear panel coming up
    engine.runFrames(1, kFrame);
    check();
  }
  EXPECT_GT(most, 1000u) << "the town is drawn";
  EXPECT_EQ(stale, 0) << "of " << frames << " frames";
}
