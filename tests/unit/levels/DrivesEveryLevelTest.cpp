// A headless run that drives every level: each of the six buses, driven by the autopilot,
// clears each of the 29 templates in the gameplay scene and is paid for it, inside the
// countdown that timed mode gives the level with at least a fifth of it to spare.
#include <gtest/gtest.h>

#include <memory>

#include "gameplay/LevelManager.h"
#include "menu/MainManager.h"
#include "gameplay/levels/Autopilot.h"
#include "gameplay/levels/LevelContent.h"
#include "gameplay/levels/LevelTemplates.h"
#include "platform/engine/Engine.h"
#include "platform/engine/MemoryPreferenceStore.h"
#include "platform/engine/PreferenceStore.h"

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr double kCongrats = 3;  // the clear pays after the congratulation wait, while the countdown runs

class DrivesEveryLevel : public ::testing::TestWithParam<int> {
 protected:
  eng::Engine engine;
};

TEST_P(DrivesEveryLevel, TheAutopilotClearsEachTemplateInTime) {
  const int bus = GetParam();
  const std::vector<float> countdown = levels::loadLevelTimes();
  ASSERT_EQ(countdown.size(), 60u);
  for (int level = 1; level <= levels::kTemplateCount; ++level) {
    eng::setPrefs(std::make_shared<eng::MemoryPreferenceStore>());
    eng::prefs().setInt("Mode", 1);
    eng::prefs().setInt("FirstTime", 0);
    eng::prefs().setInt("CurrentVehicle", bus);
    MainManager::levelIndex = level;
    ASSERT_TRUE(engine.scenes().load(3));
    const double begun = engine.time().game;
    engine.runFrames(1, kFrame);
    levels::Autopilot pilot(levels::Autopilot::Goal::Route);
    const levels::AutopilotRun run = levels::runAutopilot(pilot, 300, [&] { engine.runFrames(1, kFrame); });
    ASSERT_TRUE(run.reached) << "bus " << bus << ", level " << level << ": " << run.why;
    const double routeDone = engine.time().game - begun;
    engine.runFrames(static_cast<int>((kCongrats + 0.5) / kFrame), kFrame);
    EXPECT_EQ(eng::prefs().getInt("Coins", 0), 200) << "bus " << bus << ", level " << level;
    EXPECT_EQ(eng::prefs().getInt("UnlockedLevels", 0), level + 1) << "bus " << bus << ", level " << level;
    const double spare = (countdown[static_cast<size_t>(level)] - routeDone - kCongrats) / countdown[static_cast<size_t>(level)];
    EXPECT_GE(spare, 0.2) << "bus " << bus << ", level " << level << ": " << routeDone << " s of "
                          << countdown[static_cast<size_t>(level)];
  }
}

INSTANTIATE_TEST_SUITE_P(EachBus, DrivesEveryLevel, ::testing::Range(1, 7));

// Timed mode for real on the templates that levels 30 to 60 replay: the countdown runs while
// the autopilot drives, and the clear still pays with the fail panel never shown.
TEST(DrivesTimedLevels, TheAutopilotBeatsTheClockOnTemplates10To29) {
  eng::Engine engine;
  for (int level = 10; level <= levels::kTemplateCount; ++level) {
    eng::setPrefs(std::make_shared<eng::MemoryPreferenceStore>());
    eng::prefs().setInt("Mode", 2);
    eng::prefs().setInt("FirstTime", 0);
    MainManager::levelIndex = level;
    ASSERT_TRUE(engine.scenes().load(3));
    engine.runFrames(2, kFrame);  // the load, then the level's first frame
    ASSERT_NE(LevelManager::instance.get(), nullptr);
    ASSERT_TRUE(LevelManager::instance->isMode2);
    levels::Autopilot pilot(levels::Autopilot::Goal::Route);
    const levels::AutopilotRun run = levels::runAutopilot(pilot, 300, [&] { engine.runFrames(1, kFrame); });
    ASSERT_TRUE(run.reached) << "level " << level << ": " << run.why;
    engine.runFrames(static_cast<int>((kCongrats + 0.5) / kFrame), kFrame);
    const LevelManager& manager = *LevelManager::instance;
    EXPECT_FALSE(manager.LevelFailPanel->activeSelf()) << "level " << level;
    EXPECT_GT(manager.LevelsTimes[static_cast<size_t>(level)], 0) << "level " << level;
    EXPECT_EQ(eng::prefs().getInt("Coins", 0), 200) << "level " << level;
    EXPECT_EQ(eng::prefs().getInt("Mode2", 0), level + 1) << "level " << level;
  }
}

}  // namespace
