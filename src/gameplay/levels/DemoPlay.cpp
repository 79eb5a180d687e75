#include "gameplay/levels/DemoPlay.h"

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "gameplay/LevelManager.h"
#include "menu/MainManager.h"
#include "gameplay/levels/Autopilot.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/MemoryPreferenceStore.h"
#include "platform/engine/PreferenceStore.h"
#include "state/PrefKeys.h"

namespace levels {

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr double kRouteLimit = 300;   // game seconds a level's route may take
constexpr double kPanelLimit = 10;    // seconds for the clear panel, then for the next level to load
constexpr int kGameplayScene = 3;

std::string seconds(double s) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", s);
  return text;
}

// Frames until `done` holds or `seconds` of game time pass.
bool waitFor(eng::Engine& engine, double seconds, const std::function<bool()>& done) {
  const double until = engine.time().game + seconds;
  while (!done()) {
    if (engine.time().game > until) return false;
    engine.runFrames(1, kFrame);
  }
  return true;
}

bool shown(const eng::Ref<eng::Object>& o) { return o && o->activeInHierarchy(); }

}  // namespace

int playDemo(eng::Engine& engine, int first, int last) {
  eng::setPrefs(std::make_shared<eng::MemoryPreferenceStore>());
  eng::prefs().setInt(keys::Mode, 1);
  eng::prefs().setInt(keys::CurrentVehicle, 1);
  eng::prefs().setInt(keys::FirstTime, 0);
  MainManager::levelIndex = first;
  if (!engine.scenes().load(kGameplayScene)) return 1;
  engine.scenes().applyPending();
  engine.runFrames(1, kFrame);

  for (int level = first; level <= last; ++level) {
    eng::Log::print("demo: level " + std::to_string(level) + ", driving the route");
    Autopilot pilot(Autopilot::Goal::Route);
    const AutopilotRun run = runAutopilot(pilot, kRouteLimit, [&] { engine.runFrames(1, kFrame); });
    if (!run.reached) {
      eng::Log::error("demo: level " + std::to_string(level) + " not cleared: " + run.why);
      return 1;
    }
    LevelManager* manager = LevelManager::instance.get();
    if (!manager || !waitFor(engine, kPanelLimit, [&] { return shown(manager->LevelClearPanel); })) {
      eng::Log::error("demo: level " + std::to_string(level) + ": the clear panel did not show");
      return 1;
    }
    eng::Log::print("demo: level " + std::to_string(level) + " cleared in " + seconds(run.seconds) +
                    " s of game time; coins " + std::to_string(eng::prefs().getInt(keys::Coins, 0)));
    if (level == last) break;
    // The player taps Next; the scene loads again with the next level, and a new manager.
    const eng::Ref<LevelManager> previous = manager;
    manager->NextLevel();
    const bool loaded = waitFor(engine, kPanelLimit, [&] { return !previous && LevelManager::instance; });
    if (!loaded) {
      eng::Log::error("demo: level " + std::to_string(level + 1) + " did not load");
      return 1;
    }
  }
  eng::Log::print("demo: levels " + std::to_string(first) + " to " + std::to_string(last) + " cleared; level " +
                  std::to_string(eng::prefs().getInt(keys::UnlockedLevels, 0)) + " is open");
  return 0;
}

}  // namespace levels
