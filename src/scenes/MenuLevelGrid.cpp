// The modes panel (classic, and timed once the first classic level is cleared) and the level
// grids of both modes: 60 buttons each in columns of three that scroll sideways, each with its
// current-level marker (child 1), the player's best result, and its lock overlay, which covers
// and blocks the button.
#include <string>

#include "gameplay/LineBetweenObjects.h"
#include "menu/LevelBests.h"
#include "menu/LevelGridFocus.h"
#include "menu/LevelsControler.h"
#include "menu/modeHandler.h"
#include "menu/ui/ScrollContent.h"
#include "platform/engine/ui/RectTransform.h"
#include "scenes/MenuSceneParts.h"
#include "scenes/UiKit.h"

namespace menuscene {

namespace {

using eng::Object;
using eng::Vec2;

constexpr int kLevels = 60;
constexpr int kRows = 3;
constexpr float kPitch = 150;      // between button centres
constexpr float kButton = 124;
constexpr float kFirstColumn = -520;
constexpr float kViewWidth = 1280;

struct Grid {
  std::vector<eng::Ref<eng::Object>> buttons;
  std::vector<eng::Ref<eng::Object>> locks;
  std::vector<eng::Ref<eng::Text>> bests;
};

Grid buildGrid(const Build& b, Object& scroll, eng::Color tint) {
  Object& content = kit::element(scroll, "Content", {0, 10}, {kViewWidth, 3 * kPitch});
  Grid grid;
  for (int k = 1; k <= kLevels; ++k) {
    const int i = k - 1;
    const Vec2 centre{kFirstColumn + kPitch * static_cast<float>(i / kRows), kPitch * static_cast<float>(1 - i % kRows)};
    eng::Button& button = kit::opButton(content, "Level" + std::to_string(k), centre, {kButton, kButton},
                                        std::to_string(k), tint, menuObject(b), "MainManager", "OpenLevel", k);
    button.object().child("Label")->get<eng::Text>()->setFontSize(44);
    Object& marker = kit::element(button.object(), "CurrentLevel", {0, -46}, {110, 26});
    kit::paint(marker, kit::kGold, false);
    kit::write(kit::element(marker, "Text", {0, 0}, {110, 26}), "NEXT", 18).color = kit::kDarkInk;
    marker.setActive(false);
    // The best result along the top; under the lock while the level is locked.
    eng::Text& best = kit::write(kit::element(button.object(), "Best", {0, 45}, {kButton - 6, 24}), "", 16);
    best.color = kit::kGold;
    Object& lock = kit::stretched(button.object(), "Lock");
    kit::paint(lock, kit::kOverlay);
    lock.add<eng::Button>();  // takes the press, so a locked level's button cannot be clicked
    kit::label(lock, "Padlock", {0, 12}, {kButton, 40}, "LOCKED", 20);
    grid.buttons.push_back(&button.object());
    grid.locks.push_back(&lock);
    grid.bests.push_back(&best);
  }
  const int columns = (kLevels + kRows - 1) / kRows;
  auto& mover = scroll.add<ScrollContent>();
  mover.content = content.get<eng::RectTransform>();
  mover.travel = kPitch * static_cast<float>(columns - 1) + kFirstColumn * 2;
  return grid;
}

eng::Scrollbar& buildScrollbar(Object& scroll) {
  Object& o = kit::element(scroll, "Scrollbar", {0, -250}, {900, 22});
  auto& bar = o.add<eng::Scrollbar>();
  bar.setSize(0.25f);
  scroll.get<ScrollContent>()->bar = &bar;
  return bar;
}

// The unlock-by-video button; the menu moves it onto the first locked level's lock.
Object& unlockByVideo(Object& parent, const std::string& name) {
  Object& o = kit::button(parent, name, {0, 0}, {kButton - 10, 44}, "WATCH", kit::kPlay).object();
  o.child("Label")->get<eng::Text>()->setFontSize(20);
  return o;
}

}  // namespace

void buildModesPanel(const Build& b) {
  Object& modes = kit::panel(b.canvas, "ModesPanel", kit::kBackdrop, "CHOOSE A MODE");
  // A road drawn between the two mode cards, behind them.
  Object& road = kit::element(modes, "Road", {0, 0}, {10, 10});
  kit::paint(road, kit::kGold, false);
  eng::Button& classic = kit::opButton(modes, "ClassicMode", {-230, 0}, {360, 240}, "CLASSIC", kit::kPlay,
                                       menuObject(b), "MainManager", "ModeSelect", 1);
  classic.object().child("Label")->get<eng::Text>()->setFontSize(44);
  kit::label(classic.object(), "About", {0, -70}, {340, 40}, "Drive the route at your pace", 20);
  eng::Button& timed = kit::opButton(modes, "TimeMode", {230, 0}, {360, 240}, "TIMED", kit::kAction, menuObject(b),
                                     "MainManager", "ModeSelect", 2);
  timed.object().child("Label")->get<eng::Text>()->setFontSize(44);
  Object& padlock = kit::element(timed.object(), "LockIcon", {0, 0}, {360, 240});  // child 1
  kit::paint(padlock, kit::kOverlay, false);
  kit::label(padlock, "Text", {0, -70}, {340, 40}, "Clear classic level 1 to open", 20);
  b.menu.TimeMode = &timed;
  modes.add<modeHandler>().mode2 = &timed;

  auto& line = road.add<LineBetweenObjects>();
  line.object1 = classic.object().get<eng::RectTransform>();
  line.object2 = timed.object().get<eng::RectTransform>();
  line.sizeDeltaScale = 8;
  kit::cancelWith(modes, kit::opButton(modes, "BackButton", {0, -270}, {240, 70}, "BACK", kit::kQuiet, menuObject(b),
                                       "MainManager", "backFromModes"));
  modes.setActive(false);
  b.menu.ModesPanel = &modes;
}

void buildLevelsPanel(const Build& b) {
  // No card: the grids run the panel's whole width and scroll under its edges.
  Object& levels = kit::stretched(b.canvas, "LevelsPanel");
  kit::paint(levels, kit::kBackdrop);
  levels.add<LevelsControler>();
  auto& bests = levels.add<LevelBests>();
  levels.add<LevelGridFocus>();  // after the controller, which lights the markers
  const struct {
    const char* name;
    const char* title;
    eng::Color tint;
  } grids[] = {{"Mode1Scroll", "CLASSIC LEVELS", kit::kCalm}, {"Mode2Scroll", "TIMED LEVELS", kit::kAction}};
  for (int g = 0; g < 2; ++g) {
    Object& scroll = kit::stretched(levels, grids[g].name);
    kit::label(scroll, "Title", {0, 300}, {700, 60}, grids[g].title, 40);
    const Grid grid = buildGrid(b, scroll, grids[g].tint);
    eng::Scrollbar& bar = buildScrollbar(scroll);
    if (g == 0) {
      b.menu.Mode1Scroll = &scroll;
      b.menu.ClassicLevelMode1 = grid.buttons;
      b.menu.LevelsLocks = grid.locks;
      b.menu.ClassicScroll = &bar;
      bests.classicBests = grid.bests;
      b.menu.watchVideoToUnlockClassic = &unlockByVideo(*grid.locks[1], "watchVideoToUnlockClassic");
    } else {
      b.menu.Mode2Scroll = &scroll;
      b.menu.ClassicLevelMode2 = grid.buttons;
      b.menu.LevelsLocksMode2 = grid.locks;
      b.menu.TimeScroll = &bar;
      bests.timedBests = grid.bests;
      b.menu.watchVideoToUnlocktimelevel = &unlockByVideo(*grid.locks[1], "watchVideoToUnlocktimelevel");
    }
  }
  eng::Button& back = kit::opButton(levels, "BackButton", {-540, 300}, {170, 60}, "BACK", kit::kQuiet, menuObject(b),
                                    "MainManager", "BackFromLevels");
  kit::pin(back.object(), {0, 1});
  kit::cancelWith(levels, back);
  levels.setActive(false);
  b.menu.LevelsPanel = &levels;
}

}  // namespace menuscene
