#include "gameplay/levels/DemoPlay.h"

#include <cstdio>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "ads/ShownAdsTally.h"
#include "gameplay/LevelManager.h"
#include "gameplay/levels/Autopilot.h"
#include "menu/MainManager.h"
#include "platform/console/ScriptRunner.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/MemoryPreferenceStore.h"
#include "platform/engine/Object.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/UiLayout.h"
#include "platform/engine/ui/UiRaycast.h"
#include "platform/replay/Recorder.h"
#include "platform/sdk/SdkServices.h"
#include "state/PrefKeys.h"

namespace levels {

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr double kRouteLimit = 300;   // game seconds a level's route may take
constexpr double kPanelLimit = 10;    // seconds for a panel to show or a scene to load
constexpr double kSceneLimit = 15;    // the splash, the loading scene
constexpr int kMenuScene = 1;
constexpr int kGameplayScene = 3;
constexpr double kLastAdvertSeconds = 7;  // the level-finish notice, then the interstitial's 5 s

std::string seconds(double s) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", s);
  return text;
}

int coins() { return eng::prefs().getInt(keys::Coins, 0); }

class Player {
 public:
  explicit Player(eng::Engine& engine) : engine_(engine) {}

  // One frame; ads are on, and every ad that comes on screen is counted (full-screen ones close
  // by themselves after their time).
  void frame() {
    engine_.runFrames(1, kFrame);
    tally_.observe(sdk::services().screen);
  }
  const ads::ShownAdsTally& tally() const { return tally_; }

  // Frames until `done` holds or `seconds` of game time pass.
  bool waitFor(double seconds, const std::function<bool()>& done) {
    const double until = engine_.time().game + seconds;
    while (!done()) {
      if (engine_.time().game > until) return false;
      frame();
    }
    return true;
  }

  bool waitForScene(int index) {
    if (waitFor(kSceneLimit, [&] { return engine_.scenes().currentIndex() == index; })) {
      frame();  // the new scene's first frame
      return true;
    }
    return fail("scene " + std::to_string(index) + " did not open");
  }

  // Taps the button at `path` as a player would: once nothing covers it (a screen may still be
  // fading out), a finger down on its centre for a frame, then up. Through the input, so that
  // a record of the demo holds the taps.
  bool tap(const std::string& path) {
    eng::Object* o = eng::Object::findPath(path);
    eng::Button* button = o ? o->get<eng::Button>() : nullptr;
    if (!button || !o->activeInHierarchy() || !button->interactable()) return fail("cannot tap " + path);
    const auto centre = [o] { return eng::UiLayout::frameOf(*o).screenCenter(); };
    if (!waitFor(kPanelLimit, [&] { return eng::UiRaycast::reaches(*o, centre()); })) {
      auto hit = eng::UiRaycast::top(centre());
      return fail("cannot tap " + path + ": covered by " + (hit ? hit->object->path() : std::string("nothing")));
    }
    engine_.input.sendTouchBegin(eng::Input::kTapTouchId, centre());
    frame();
    engine_.input.sendTouchEnd(eng::Input::kTapTouchId, centre());
    frame();
    return true;
  }

  // Drives the open level's route and waits for the clear panel.
  bool driveLevel() {
    const int level = levelNumber();
    eng::Log::print("demo: level " + std::to_string(level) + ", driving the route");
    Autopilot pilot(Autopilot::Goal::Route);
    const AutopilotRun run = runAutopilot(pilot, kRouteLimit, [&] { frame(); });
    if (!run.reached) return fail("level " + std::to_string(level) + " not cleared: " + run.why);
    LevelManager* manager = LevelManager::instance.get();
    if (!manager || !waitFor(kPanelLimit, [&] { return manager->LevelClearPanel && manager->LevelClearPanel->activeInHierarchy(); }))
      return fail("level " + std::to_string(level) + ": the clear panel did not show");
    eng::Log::print("demo: level " + std::to_string(level) + " cleared in " + seconds(run.seconds) +
                    " s of game time; coins " + std::to_string(coins()));
    return true;
  }

  // From the clear panel, Next: the gameplay scene loads again with the next level.
  bool nextLevel() {
    const eng::Ref<LevelManager> previous = LevelManager::instance;
    if (!tap("/Canvas/LevelClearPanel/NextButton")) return false;
    if (waitFor(kPanelLimit, [&] { return !previous && LevelManager::instance; })) return true;
    return fail("the next level did not load");
  }

  // From the main menu: the garage, bus `bus` (bought first while it shows its lock: bus 1 too on
  // the very first visit, for free), classic mode, `level`.
  bool openLevelWithBus(int bus, int level) {
    if (!tap("/Canvas/MainPanel/PlayButton")) return false;
    for (int k = 1; k < bus; ++k)
      if (!tap("/Canvas/GaragePanel/Next")) return false;
    const std::string panel = "/Canvas/GaragePanel/Vehicle" + std::to_string(bus);
    eng::Object* lock = eng::Object::findPath(panel + "/Lock");
    if (lock && lock->activeInHierarchy()) {
      if (!tap(panel + "/Lock/BuyButton")) return false;
      eng::Log::print("demo: bought bus " + std::to_string(bus) + "; coins " + std::to_string(coins()));
    }
    eng::Log::print("demo: bus " + std::to_string(bus) + " selected, classic mode, level " + std::to_string(level));
    return tap(panel + "/SelectButton") && tap("/Canvas/ModesPanel/ClassicMode") &&
           tap("/Canvas/LevelsPanel/Mode1Scroll/Content/Level" + std::to_string(level)) && waitForScene(kGameplayScene);
  }

  bool fail(const std::string& why) {
    eng::Log::error("demo: " + why);
    return false;
  }

 private:
  static int levelNumber() { return MainManager::levelIndex; }
  eng::Engine& engine_;
  ads::ShownAdsTally tally_;
};

}  // namespace

int playDemo(eng::Engine& engine) {
  eng::setPrefs(std::make_shared<eng::MemoryPreferenceStore>());
  eng::prefs().setInt(keys::FirstTime, 0);  // the demo drives; it needs no first-play hints
  // A record of the run starts from the demo's own store, and holds the scene it opens.
  if (eng::Recorder* recorder = eng::Recorder::current()) {
    std::string why;
    if (!recorder->startOver(&why)) eng::Log::error("demo: the record cannot be replayed: " + why);
  }
  Player player(engine);
  std::ostringstream said;
  if (const eng::ScriptResult opened = eng::runScriptText("scene 0", "demo", said); opened.exitCode != 0) {
    player.fail(opened.message);
    return 1;
  }
  if (!player.waitForScene(kMenuScene)) return 1;
  eng::Log::print("demo: the main menu, " + std::to_string(coins()) + " coins");
  if (!player.tap("/Canvas/WelcomeScreen/Card/StartButton")) return 1;
  if (!player.openLevelWithBus(1, 1) || !player.driveLevel() || !player.nextLevel() || !player.driveLevel())
    return 1;
  if (!player.tap("/Canvas/LevelClearPanel/HomeButton") || !player.waitForScene(kMenuScene)) return 1;
  eng::Log::print("demo: home, " + std::to_string(coins()) + " coins");
  if (!player.openLevelWithBus(2, 3) || !player.driveLevel()) return 1;
  player.waitFor(kLastAdvertSeconds, [] { return false; });  // the level-finish advert runs its course
  eng::Log::print("demo: ads shown: " + player.tally().summary());
  eng::Log::print("demo: levels 1 to 3 cleared, the last with bus " +
                  std::to_string(eng::prefs().getInt(keys::CurrentVehicle, 1)) + "; level " +
                  std::to_string(eng::prefs().getInt(keys::UnlockedLevels, 0)) + " is open");
  return 0;
}

}  // namespace levels
