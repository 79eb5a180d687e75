// How the game looks to a player, from screenshots of real runs: the fail panel after a crash
// with its reason, the HUD with its speedometer and minimap, the settings panel, and the
// boarding scene.
#include <gtest/gtest.h>

#include "GameShots.h"
#include "scenes/UiKit.h"

using namespace test;

namespace {

bool white(Rgb p) { return p.r > 230 && p.g > 230 && p.b > 230; }
// The limits on green keep out both red (too little) and yellow (too much).
bool orange(Rgb p) { return p.r > 200 && p.g > 120 && p.g < 185 && p.b < 70; }

// The text ends in an unfinished `set`, so whatever is appended must begin with the level index:
// kLevel + "3\nscene 3" sets levelIndex to 3 and then enters scene 3.
const char* kLevel = "pref-set Mode 1\npref-set FirstTime 0\nset MainManager.levelIndex ";

TEST(GameLookTest, TheFailPanelAfterACrashSaysWhy) {
  // After three seconds of driving the script puts the bus at a fixed position, so the outcome
  // does not hang on steering it there.
  const GameShot shot = shootGame("fail-panel", std::string(kLevel) +
                                                    "5\nscene 3\nwait 0.5\ndrive 1 0 0\nwait 3\n"
                                                    "set /Bus1.position -2.5 0.1 -210\nwait 0.3");
  ASSERT_TRUE(shot.failure.empty()) << shot.failure;
  const eng::PixelImage& img = shot.png.image;
  EXPECT_GT(share(img, {300, 120, 980, 180}, near(kit::kTitleBar, 3)), 0.6) << "the card's title bar";
  EXPECT_GT(share(img, {280, 480, 520, 590}, near(kit::kCard, 8)), 0.9) << "the card";
  // Letters cover little of their box, hence the low bar: 5% of 280 by 45 pixels is 630 white
  // ones.
  EXPECT_GT(share(img, {500, 240, 780, 285}, white), 0.05) << "the reason is written under the title";
  // (The ad notice may lie across the middle of the panel: the buttons' lower edge is clear of it.)
  EXPECT_GT(share(img, {440, 425, 840, 450}, orange), 0.4) << "the restart and home buttons";
}

TEST(GameLookTest, TheHudShowsTheSpeedometerAndTheMinimap) {
  const GameShot shot = shootGame("hud", std::string(kLevel) + "3\nscene 3\ndrive 1 0 0\nwait 3");
  ASSERT_TRUE(shot.failure.empty()) << shot.failure;
  const eng::PixelImage& img = shot.png.image;
  // An arc is thin within its square: 3% of 140 by 140 pixels is 588.
  EXPECT_GT(share(img, {320, 560, 460, 700}, orange), 0.03) << "the speedometer's arc is lit";
  EXPECT_GT(share(img, {360, 600, 420, 645}, white), 0.02) << "its number";
  EXPECT_GT(share(img, {30, 120, 170, 260}, [](Rgb p) { return p.r > 170 && p.g > 170 && p.b > 180; }), 0.03)
      << "the minimap's roads";
}

// The remote values are set ahead of kLevel, because the level index has to follow its open end
// directly. The script visits scene 1 before the level so that the ads have started by then.
TEST(GameLookTest, ThePauseButtonStaysClearOfTheBannersCorner) {
  // The networks start on the menu; the level shows the small banner top right.
  const GameShot shot = shootGame("banner-hud", "remote bannerAd \"2\"\nremote smllBnrNetwork \"2\"\n" + std::string(kLevel) +
                                                    "2\nscene 1\nwait 4\nscene 3\nwait 1\ncall LevelManager.Resume\n"
                                                    "expect-ad banner showing\nframes 2");
  ASSERT_TRUE(shot.failure.empty()) << shot.failure;
  const eng::PixelImage& img = shot.png.image;
  EXPECT_GT(share(img, {880, 10, 1230, 60}, [](Rgb p) { return p.r > 240 && p.g > 235 && p.b > 220; }), 0.5)
      << "the banner";
  EXPECT_GT(share(img, {15, 15, 95, 75}, orange), 0.5) << "the pause button, top left";
}

TEST(GameLookTest, OnANarrowerScreenTheHudKeepsToTheEdges) {
  // The screen size comes first in the script, so it is set before the scene is entered.
  const GameShot shot = shootGame("hud-4-3", "device width 1024 height 768\n" + std::string(kLevel) + "2\nscene 3\nframes 2");
  ASSERT_TRUE(shot.failure.empty()) << shot.failure;
  const eng::PixelImage& img = shot.png.image;
  // The regions below are pixel positions for a picture 1024 wide; at any other width they would
  // look at the wrong places, so the test stops here.
  ASSERT_EQ(img.width, 1024);
  EXPECT_GT(share(img, {15, 15, 85, 65}, orange), 0.5) << "the pause button at the top-left corner";
  EXPECT_GT(share(img, {935, 100, 1000, 150}, orange), 0.5) << "the camera button at the right edge";
  EXPECT_GT(share(img, {920, 590, 1000, 720}, near(kit::kQuiet, 4)), 0.6) << "the gas pedal at the bottom right";
}

TEST(GameLookTest, TheSettingsPanelListsItsChoices) {
  // The panel is reached as a player would reach it: Escape pauses, then the pause panel's
  // settings button is tapped. The frames in between let the scene appear first and the panel be
  // drawn before the shot.
  const GameShot shot = shootGame("settings", std::string(kLevel) +
                                                  "2\nscene 3\nframes 2\nkey Escape press\n"
                                                  "tap /Canvas/PausePanel/SettingsButton\nframes 2");
  ASSERT_TRUE(shot.failure.empty()) << shot.failure;
  const eng::PixelImage& img = shot.png.image;
  EXPECT_GT(share(img, {260, 100, 1020, 160}, near(kit::kTitleBar, 3)), 0.6) << "the title bar";
  EXPECT_GT(share(img, {860, 220, 1000, 440}, near(kit::kQuiet, 3)), 0.5) << "the five binding buttons";
  EXPECT_GT(share(img, {460, 320, 660, 338}, orange), 0.5) << "the full volume slider";
}

TEST(GameLookTest, PassengersWalkToTheOpenDoorBetweenTheCutSceneBars) {
  const GameShot shot = shootGame("boarding", std::string(kLevel) + "1\nscene 3\nautopilot /Level01/Route/Stop1 60\nwait 5");
  ASSERT_TRUE(shot.failure.empty()) << shot.failure;
  const eng::PixelImage& img = shot.png.image;
  // Only the upper bar is sampled, over the full width; 5% of the strip may differ from black.
  EXPECT_GT(share(img, {0, 0, 1280, 80}, near({0, 0, 0, 1}, 2)), 0.95) << "the cut-scene bars";
  // The rows start at 100 and end at 620, clear of the strip checked above. More than 40 colours
  // rules out a blank or flat picture.
  EXPECT_GT(distinctColours(img, {0, 100, 1280, 620}), 40u) << "the scene plays between them";
}

}  // namespace
