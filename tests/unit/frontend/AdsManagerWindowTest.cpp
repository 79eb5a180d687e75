// The ads manager's ads in the game's own frames: level 1 with the gameplay small banner at the
// top right, and the level-finish interstitial over everything after a clear.
#include <gtest/gtest.h>

#include "FrameAnalysis.h"
#include "GameShots.h"

using namespace test;

namespace {

constexpr eng::Color kBannerFill{250 / 255.f, 246 / 255.f, 232 / 255.f, 1};
constexpr eng::Color kCover{14 / 255.f, 20 / 255.f, 32 / 255.f, 1};

// Level 1 with the small banner allowed in gameplay; the level started before the networks
// did, so the banner comes with the next call that asks for it (resume).
const char* kLevelOne =
    "remote-clear\nremote bannerAd \"1\"\npref-set Mode 1\npref-set FirstTime 0\nset MainManager.levelIndex 1\n"
    "scene 3\nwait 3.5\ncall LevelManager.Resume\nwait 0.2\n";

}  // namespace

TEST(AdsManagerWindowTest, LevelOneWithTheSmallBannerAtTheTopRight) {
  const GameShot shot = shootGame("ads-level-banner", kLevelOne);
  ASSERT_TRUE(shot.failure.empty()) << shot.failure;
  const eng::PixelImage& img = shot.png.image;
  EXPECT_GT(share(img, {830, 6, 1240, 60}, near(kBannerFill, 4)), 0.5) << "the small banner";
  EXPECT_LT(share(img, {990, 500, 1270, 710}, near(kBannerFill, 4)), 0.05) << "no medium rectangle while driving";
  EXPECT_GT(distinctColours(img, {200, 200, 800, 500}), 30u) << "the level is drawn beside it";
}

TEST(AdsManagerWindowTest, TheLevelFinishInterstitialCoversTheClearPanel) {
  const GameShot shot = shootGame("ads-level-clear", std::string(kLevelOne) + "call LevelManager.LevelClear\nwait 4.2\n");
  ASSERT_TRUE(shot.failure.empty()) << shot.failure;
  const eng::PixelImage& img = shot.png.image;
  EXPECT_GT(share(img, {0, 100, 200, 700}, near(kCover, 3)), 0.95) << "the game is covered by the interstitial";
}
