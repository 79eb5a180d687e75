// The clear panel with both of its side offers showing (the second bus for a video at the left,
// the bonus choice at the right): on a 4:3, a 16:9 and a 21:9 screen the three boxes stand
// apart, each wholly on the screen.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "FrameAnalysis.h"
#include "GameShots.h"
#include "scenes/UiKit.h"

using namespace test;

namespace {

struct Screen {
  const char* name;
  int width, height;
};

void PrintTo(const Screen& s, std::ostream* os) { *os << s.name; }

struct Span {
  int x0, x1;  // pixels, end exclusive
};

// Runs of columns where the band is mostly card colour; a break narrower than `bridge`
// pixels (a letter's stroke on the card) does not end a run.
std::vector<Span> boxSpans(const eng::PixelImage& img, int y0, int y1, int bridge) {
  std::vector<Span> spans;
  const auto card = near(kit::kCard, 8);
  for (int x = 0; x < img.width; ++x) {
    if (share(img, {x, y0, x + 1, y1}, card) < 0.25) continue;
    if (!spans.empty() && x - spans.back().x1 < bridge) spans.back().x1 = x + 1;
    else spans.push_back({x, x + 1});
  }
  return spans;
}

class ClearPanelSidesTest : public ::testing::TestWithParam<Screen> {};

TEST_P(ClearPanelSidesTest, TheSideOffersStandApartFromTheCardOnTheScreen) {
  const Screen& screen = GetParam();
  const GameShot shot = shootGame(screen.name, "device width " + std::to_string(screen.width) + " height " +
                                                   std::to_string(screen.height) +
                                                   "\nads mediation init never\nads direct init never\n"
                                                   "remote Rwd2xPanel \"1\"\npref-set Mode 1\npref-set FirstTime 0\n"
                                                   "set MainManager.levelIndex 1\nscene 3\nwait 0.5\n"
                                                   "call LevelManager.LevelClear\nwait 4.5\n"
                                                   "expect-active LevelManager.BusGive\ncall AdsManager.Show2xPanel\n"
                                                   "expect-active AdsManager.Reward2xPanel\nframes 2");
  ASSERT_TRUE(shot.failure.empty()) << shot.failure;
  const eng::PixelImage& img = shot.png.image;
  ASSERT_EQ(img.width, screen.width);
  // The canvases scale by the geometric mean of the width and height ratios.
  const double scale = std::sqrt(screen.width / kit::kScreenSize.x * (screen.height / kit::kScreenSize.y));
  // A band across the three where the offers show only their box: under the bus offer's
  // button and between the bonus choice's claim and its way out (40 to 44 units below the
  // middle, where the card has only its best result written on it).
  const int y0 = static_cast<int>(screen.height / 2.0 + 39 * scale), y1 = static_cast<int>(screen.height / 2.0 + 44 * scale);
  const int gap = static_cast<int>(kit::kGap * scale * 0.6);
  const std::vector<Span> spans = boxSpans(img, y0, y1, gap);
  std::string found;
  for (const Span& s : spans) found += " " + std::to_string(s.x0) + ".." + std::to_string(s.x1);
  ASSERT_EQ(spans.size(), 3u) << "the bus offer, the card and the bonus choice, apart; boxes at" << found;
  EXPECT_GT(spans[0].x0, 0) << "the bus offer starts on the screen";
  EXPECT_LT(spans[2].x1, img.width) << "the bonus choice ends on the screen";
  const int middle = (spans[1].x0 + spans[1].x1) / 2;
  EXPECT_NEAR(middle, img.width / 2, 3) << "the card in the middle";
  EXPECT_NEAR(spans[1].x1 - spans[1].x0, kit::kFlankedCardSize.x * scale, 4) << "the card's own width";
  for (int side : {0, 2})
    EXPECT_NEAR(spans[side].x1 - spans[side].x0, kit::kSideWidth * scale, 4) << "an offer's own width";
}

INSTANTIATE_TEST_SUITE_P(Screens, ClearPanelSidesTest,
                         ::testing::Values(Screen{"clear-sides-4-3", 1024, 768}, Screen{"clear-sides-16-9", 1280, 720},
                                           Screen{"clear-sides-21-9", 2520, 1080}),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           for (char& c : name)
                             if (c == '-') c = '_';
                           return name;
                         });

}  // namespace
