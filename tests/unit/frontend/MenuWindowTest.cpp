// The menu scenes under a display: what a player must see on the main menu, in the garage, on
// the level grid and on the loading scene.
#include <gtest/gtest.h>

#include <string>

#include "FrameAnalysis.h"
#include "GameShots.h"
#include "scenes/UiKit.h"

using namespace test;

namespace {

// Quiet ads and a player with some progress, entering the menu.
const std::string kMenu =
    "ads mediation init never\nads direct init never\npref-set isWelcome 0\npref-set Coins 1250\n"
    "pref-set UnlockedLevels 9\npref-set Mode 1\nscene 1\nframes 3\n";

using kit::kCalm;
using kit::kGold;
using kit::kPlay;

// Bright gold only; the darker shades of a lit object fall to orangeish below.
bool golden(Rgb p) { return p.r > 200 && p.g > 150 && p.b < 90; }
// Red must lead blue by more than 80, which keeps out dull browns: 125, 75, 50 passes the first
// three limits but fails here, as 125 is not above 130.
bool orangeish(Rgb p) { return p.r > 120 && p.g > 70 && p.b < 60 && p.r > p.b + 80; }

}  // namespace

// The script is kMenu alone: it sets 1250 coins, enters scene 1 and lets three frames pass before
// the shot.
TEST(MenuWindowTest, TheMainMenuShowsTheTitleThePlayButtonAndTheCoins) {
  const GameShot shot = shootGame("menu", kMenu);
  ASSERT_TRUE(shot.failure.empty()) << shot.failure;
  const eng::PixelImage& img = shot.png.image;
  ASSERT_EQ(img.width, 1280);
  // The label covers part of the button, so 60% of the area in its colour is enough.
  EXPECT_GT(share(img, {470, 300, 810, 380}, near(kPlay, 6)), 0.6) << "the PLAY button";
  EXPECT_GT(share(img, {460, 90, 820, 160}, golden), 0.15) << "the title in gold";
  EXPECT_GT(share(img, {180, 28, 230, 72}, golden), 0.5) << "the coin icon, beside EXIT (the banner's corner is top right)";
}

TEST(MenuWindowTest, OnANarrowerScreenTheEdgeButtonsKeepToTheEdges) {
  // The size must come before kMenu, which already enters the menu scene.
  const GameShot shot = shootGame("menu-4-3", "device width 1024 height 768\n" + kMenu);
  ASSERT_TRUE(shot.failure.empty()) << shot.failure;
  const eng::PixelImage& img = shot.png.image;
  ASSERT_EQ(img.width, 1024);
  const auto danger = near(kit::kDanger, 6), quiet = near(kit::kQuiet, 6);
  EXPECT_GT(share(img, {20, 25, 125, 65}, danger), 0.6) << "EXIT, whole, at the top-left corner";
  // These rows reach down to 745, so they lie partly below the 720 rows of the usual picture and
  // depend on the taller screen.
  EXPECT_GT(share(img, {860, 715, 1000, 745}, quiet), 0.6) << "PRIVACY, whole, at the bottom-right corner";
  EXPECT_GT(share(img, {20, 185, 190, 230}, near(kCalm, 6)), 0.6) << "the offers at the left edge";
}

TEST(MenuWindowTest, TheGarageShowsABusOnItsStandBehindThePanel) {
  // kMenu ends with a newline, so further commands can be appended directly. The second of waiting
  // gives the panel and the set time to appear.
  const GameShot shot = shootGame("garage", kMenu + "call MainManager.ShowGaragePanel true\nwait 1\n");
  ASSERT_TRUE(shot.failure.empty()) << shot.failure;
  const eng::PixelImage& img = shot.png.image;
  const Region view{300, 200, 980, 460};
  // Shading spreads a few materials over many colours, while a flat backdrop would give only a
  // handful.
  EXPECT_GT(distinctColours(img, view), 20u) << "a lit 3D set";
  EXPECT_GT(share(img, view, orangeish), 0.08) << "the stand";
  EXPECT_GT(share(img, {560, 480, 720, 530}, golden), 0.05) << "the bus's name";
}

// kMenu unlocks nine levels, so the same colour is looked for twice: it must fill much of the left
// side and be nearly absent on the right, where at most 2% is let through.
TEST(MenuWindowTest, TheLevelGridShowsOpenLevelsAndLocks) {
  const GameShot shot = shootGame("levels", kMenu + "call MainManager.ModeSelect 1\nwait 1.2\n");
  ASSERT_TRUE(shot.failure.empty()) << shot.failure;
  const eng::PixelImage& img = shot.png.image;
  EXPECT_GT(share(img, {0, 140, 260, 560}, near(kCalm, 6)), 0.3) << "open levels in blue";
  EXPECT_LT(share(img, {1030, 140, 1280, 560}, near(kCalm, 6)), 0.02) << "locked levels further on";
}

TEST(MenuWindowTest, TheMenusSettingsAreTheFullPanelWithTheSchemeButtons) {
  // The title bar and binding regions are the same as in the level's settings test, so the panel
  // must have the same layout from both places.
  const GameShot shot = shootGame("menu-settings", kMenu + "call MainManager.ShowSettingsPanel true\nframes 2\n");
  ASSERT_TRUE(shot.failure.empty()) << shot.failure;
  const eng::PixelImage& img = shot.png.image;
  EXPECT_GT(share(img, {260, 100, 1020, 160}, near(kit::kTitleBar, 3)), 0.6) << "the title bar";
  EXPECT_GT(share(img, {860, 220, 1000, 440}, near(kit::kQuiet, 3)), 0.5) << "the five binding buttons";
  // The colour comes to 77, 217, 89 in bytes, so with a tolerance of 8 red may run from 69 to 85.
  EXPECT_GT(share(img, {475, 408, 555, 438}, near({0.30f, 0.85f, 0.35f, 1}, 8)), 0.5) << "ARROWS, the chosen scheme";
  EXPECT_GT(share(img, {568, 408, 648, 438}, [](Rgb p) { return p.r > 240 && p.g > 240 && p.b > 240; }), 0.5)
      << "WHEEL, the other one";
}

TEST(MenuWindowTest, TheLoadingSceneShowsItsBarFilling) {
  // The loading scene is entered directly, so only the ad lines of kMenu are repeated here.
  const GameShot shot = shootGame("loading", "ads mediation init never\nads direct init never\nscene 2\nwait 3\n");
  ASSERT_TRUE(shot.failure.empty()) << shot.failure;
  const eng::PixelImage& img = shot.png.image;
  // The two checks work as a pair: an empty bar fails this one and a full bar fails the next, so
  // the shot has to catch the bar partway.
  EXPECT_GT(share(img, {265, 520, 500, 540}, near(kGold, 6)), 0.9) << "the filled part";
  EXPECT_LT(share(img, {900, 520, 1015, 540}, near(kGold, 6)), 0.1) << "the part still to fill";
}
