// The notice that an ad might appear shows over the screen the player is on, a moment before
// the interstitial: it must leave that screen's buttons in plain view.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "FrameAnalysis.h"
#include "GameShots.h"
#include "scenes/UiKit.h"

using namespace test;

namespace {

struct ButtonArea {
  const char* name;
  Region inside;  // within its rounded corners, pixels at 1280 x 720
  eng::Color colour;
};

struct Screen {
  const char* name;
  std::string script;  // ends a moment after the notice came up
  std::vector<ButtonArea> buttons;
};


// An interstitial is loaded a few seconds into a level or the menu.
const std::string kLevel = "pref-set Mode 1\nset MainManager.levelIndex 2\nscene 3\nwait 4\n";

const Screen kScreens[] = {
    {"notice-fail", kLevel + "key F press\nwait 0.4\n",
     {{"HOME", {445, 394, 615, 446}, kit::kAction}, {"RESTART", {665, 394, 835, 446}, kit::kAction},
      {"SKIP LEVEL", {550, 502, 730, 558}, kit::kAction}}},
    {"notice-pause", kLevel + "key Escape press\nwait 0.4\n",
     {{"RESUME", {555, 274, 725, 326}, kit::kAction}, {"HOME", {445, 374, 615, 426}, kit::kAction},
      {"RESTART", {665, 374, 835, 426}, kit::kAction}}},
    {"notice-modes",
     "pref-set isWelcome 0\npref-set UnlockedLevels 9\npref-set Mode2 1\nscene 1\nwait 4\ncall MainManager.ShowModesPanel\nwait 0.4\n",
     {{"CLASSIC", {245, 255, 575, 465}, kit::kPlay}, {"TIMED", {705, 255, 1035, 465}, kit::kAction}}},
};

void PrintTo(const Screen& s, std::ostream* os) { *os << s.name; }

bool white(Rgb p) { return p.r > 225 && p.g > 225 && p.b > 225; }

class AdNoticeWindowTest : public ::testing::TestWithParam<Screen> {};

TEST_P(AdNoticeWindowTest, TheNoticeLeavesEveryButtonOfTheScreenInView) {
  const Screen& screen = GetParam();
  const GameShot shot = shootGame(screen.name, screen.script);
  ASSERT_TRUE(shot.failure.empty()) << shot.failure;
  const eng::PixelImage& img = shot.png.image;
  ASSERT_EQ(img.width, 1280);
  // Its words in white along the top edge, above the panel's card and title.
  EXPECT_GT(share(img, {400, 20, 880, 100}, white), 0.02) << "the notice shows";
  for (const ButtonArea& b : screen.buttons)
    EXPECT_GT(share(img, b.inside, near(b.colour, 6)), 0.5) << b.name << " in its own colour, not under the notice";
}

INSTANTIATE_TEST_SUITE_P(Screens, AdNoticeWindowTest, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<Screen>& info) {
                           std::string n;
                           for (const char* c = info.param.name; *c; ++c)
                             if (*c != '-') n += *c;
                           return n;
                         });

}  // namespace
