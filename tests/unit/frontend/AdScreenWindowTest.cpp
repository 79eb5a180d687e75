// What the simulated ad networks show, in the game's own frames: a banner at the top right, a
// medium rectangle at the bottom right, and a full-screen interstitial over everything.
#include <gtest/gtest.h>

#include "FrameAnalysis.h"
#include "GameShots.h"
#include "platform/engine/Engine.h"
#include "platform/frontend/AdScreenPainter.h"
#include "platform/sdk/AdScreen.h"

using namespace test;

namespace {

constexpr eng::Color kBannerFill{250 / 255.f, 246 / 255.f, 232 / 255.f, 1};
constexpr eng::Color kBadge{1, 204 / 255.f, 0, 1};
constexpr eng::Color kCover{14 / 255.f, 20 / 255.f, 32 / 255.f, 1};
constexpr eng::Color kCard{30 / 255.f, 110 / 255.f, 190 / 255.f, 1};
constexpr eng::Color kCloseFill{236 / 255.f, 238 / 255.f, 242 / 255.f, 1};

const char* kStart =
    "scene 3\nframes 2\nads direct start\nads mediation start\nwait 0.5\n"
    "ads mediation banner load\nads mediation banner show\nads direct mrec load\nads direct interstitial load\nwait 0.6\n";

}  // namespace

TEST(AdScreenWindowTest, BannerTopRightAndMediumRectangleBottomRightWithTheirLabels) {
  const GameShot shot = shootGame("ad-views", kStart);
  ASSERT_TRUE(shot.failure.empty()) << shot.failure;
  const eng::PixelImage& img = shot.png.image;
  ASSERT_EQ(img.width, 1280);
  // 468 x 60 at the top-right corner, 300 x 250 at the bottom-right one (160 dpi).
  // The banner's text, in the interface's DejaVu Sans, covers a good part of its face.
  EXPECT_GT(share(img, {830, 4, 1240, 56}, near(kBannerFill, 4)), 0.4) << "the banner";
  EXPECT_LT(share(img, {700, 4, 800, 56}, near(kBannerFill, 4)), 0.05) << "nothing left of the banner";
  EXPECT_GT(share(img, {1246, 4, 1276, 20}, near(kBadge, 4)), 0.3) << "the banner's Ad label";
  EXPECT_GT(share(img, {990, 500, 1270, 710}, near(kBannerFill, 4)), 0.5) << "the medium rectangle";
  EXPECT_GT(share(img, {1246, 476, 1276, 490}, near(kBadge, 4)), 0.3) << "the medium rectangle's Ad label";
  EXPECT_GT(distinctColours(img, {990, 520, 1270, 640}), 6u) << "the house ad's text";
  EXPECT_GT(distinctColours(img, {200, 150, 800, 450}), 30u) << "the game goes on beside the views";
}

TEST(AdScreenWindowTest, AFullScreenInterstitialCoversEverythingWithItsCountdownAndClose) {
  const GameShot shot = shootGame("ad-interstitial", std::string(kStart) + "ads direct interstitial show\nwait 1.2\n");
  ASSERT_TRUE(shot.failure.empty()) << shot.failure;
  const eng::PixelImage& img = shot.png.image;
  EXPECT_GT(share(img, {0, 100, 200, 700}, near(kCover, 3)), 0.95) << "the game is covered";
  EXPECT_GT(share(img, {240, 180, 700, 470}, near(kCard, 4)), 0.6) << "the house ad's card";
  EXPECT_GT(share(img, {1204, 36, 1244, 76}, near(kCloseFill, 4)), 0.4) << "the close control";
  EXPECT_GT(share(img, {26, 32, 68, 56}, near(kBadge, 4)), 0.4) << "the Ad label";
  EXPECT_GT(distinctColours(img, {80, 20, 300, 70}), 3u) << "the format's name";
  EXPECT_GT(distinctColours(img, {960, 30, 1180, 80}), 3u) << "the countdown";
}

// In the window a full-screen ad takes every press; its close control closes it once it may,
// a press elsewhere on it is a click; without one, a press on a banner is the banner's.
TEST(AdScreenInputTest, PressesGoToTheCloseControlTheAdOrTheBanner) {
  eng::Engine engine;
  sdk::AdScreen screen;
  int bannerClicks = 0;
  sdk::ShownBanner banner{screen.newBannerId(), sdk::AdNetwork::Mediation, sdk::AdFormat::Banner, "b", sdk::AdPosition::TopRight,
                          468, 60, 0, {}, [&] { ++bannerClicks; }};
  screen.showBanner(banner);
  EXPECT_FALSE(eng::AdScreenPainter::press(screen, 10, 10, 1280, 720, 160, 0)) << "beside the banner: the game's";
  EXPECT_TRUE(eng::AdScreenPainter::press(screen, 1000, 30, 1280, 720, 160, 0));
  EXPECT_EQ(bannerClicks, 1);

  bool watched = false;
  int closes = 0, clicks = 0;
  screen.openFullScreen(
      sdk::AdNetwork::Direct, sdk::AdFormat::Rewarded, "r", 15,
      [&](bool through) {
        ++closes;
        watched = through;
      },
      [&] { ++clicks; });
  const eng::AdBox close = eng::AdScreenPainter::closeBox(1280, 720);
  const float cx = (close.x0 + close.x1) / 2, cy = (close.y0 + close.y1) / 2;
  EXPECT_TRUE(eng::AdScreenPainter::press(screen, cx, cy, 1280, 720, 160, 5));
  EXPECT_TRUE(screen.fullScreenShowing()) << "no close control before the video has played";
  EXPECT_TRUE(eng::AdScreenPainter::press(screen, 1000, 30, 1280, 720, 160, 6));
  EXPECT_EQ(bannerClicks, 1) << "the banner is under the full-screen ad";
  EXPECT_EQ(clicks, 1) << "a press beside the control is a click on the ad";
  EXPECT_TRUE(eng::AdScreenPainter::press(screen, cx, cy, 1280, 720, 160, 15));
  EXPECT_FALSE(screen.fullScreenShowing());
  EXPECT_EQ(closes, 1);
  EXPECT_TRUE(watched);
}
