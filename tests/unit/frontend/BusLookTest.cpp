// The bus as a player sees it: the cabin view with its dashboard and a steering wheel that
// turns with the steering, and the tail lamps lighting up under the brake. Parts are painted
// colours nothing else in the level has, for the test.
#include <gtest/gtest.h>

#include <string>

#include "GameShots.h"

using namespace test;

namespace {

// The painted colours, lit or in shade: their channels lead the third by far.
bool magenta(Rgb p) { return p.r > 60 && p.b > 60 && p.r > 2 * p.g + 30 && p.b > 2 * p.g + 30; }
bool cyan(Rgb p) { return p.g > 60 && p.b > 60 && p.g > 2 * p.r + 30 && p.b > 2 * p.r + 30; }
bool pureBlue(Rgb p) { return p.b > 60 && p.b > 3 * p.r + 20 && p.b > 3 * p.g + 20; }
bool lampRed(Rgb p) { return p.r > 50 && p.r > 3 * p.g && p.r > 3 * p.b; }

// The mean red of the lamp-red pixels of a region, 0 when there are none.
double lampBrightness(const eng::PixelImage& img, Region r) {
  double sum = 0;
  int n = 0;
  share(img, r, [&](Rgb p) {
    if (!lampRed(p)) return false;
    sum += p.r;
    ++n;
    return true;
  });
  return n > 0 ? sum / n : 0;
}

const char* kLevel4 = "pref-set Mode 1\npref-set FirstTime 0\nset MainManager.levelIndex 4\n";
const std::string kCabin = "/Bus2/Interior12_25_19_800/";

// The mean column of the pixels that match, or -1 when none do.
double meanColumn(const eng::PixelImage& img, Region r, bool (*match)(Rgb)) {
  double sum = 0, n = 0;
  for (int x = r.x0; x < r.x1; ++x) {
    const double column = share(img, {x, r.y0, x + 1, r.y1}, match);
    sum += x * column;
    n += column;
  }
  return n > 0 ? sum / n : -1;
}

GameShot cabinShot(const std::string& name, const std::string& steering) {
  return shootGame(name, std::string(kLevel4) + "pref-set CurrentVehicle 2\nscene 3\nwait 0.5\n"
                             "set " + kCabin + "Dash.MeshRenderer.color 1 0 1 1\n"
                             "set " + kCabin + "SteeringWheel.MeshRenderer.color 0 1 1 1\n"
                             "set /Level04/Route/Stop1/Marker.MeshRenderer.color 0 0 1 1\n"
                             "call LevelManager.ChangeCamera\n" + steering + "wait 0.5");
}

TEST(BusLookTest, TheCabinViewShowsTheDashboardAndTheRoadAhead) {
  const GameShot shot = cabinShot("cabin", "");
  ASSERT_TRUE(shot.failure.empty()) << shot.failure;
  const eng::PixelImage& img = shot.png.image;
  // (The driving pads cover parts of it.)
  EXPECT_GT(share(img, {0, 530, img.width, 610}, magenta), 0.15) << "the dashboard along the windscreen's foot";
  EXPECT_GT(share(img, {900, 540, 1000, 600}, magenta), 0.6) << "right of the instrument hood";
  EXPECT_EQ(share(img, {0, 0, img.width, img.height / 2}, magenta), 0) << "and below the horizon only";
  EXPECT_GT(share(img, {440, 440, 840, 720}, cyan), 0.002) << "the steering wheel's rim before the driver";
  EXPECT_GT(share(img, {480, 300, 800, 460}, pureBlue), 0) << "the stop's marker on the road ahead";
}

// The front camera button shows the cabin camera with the body still shown: the windscreen
// must let the road through, and nothing of the body may stand before the driver.
TEST(BusLookTest, TheFrontViewWithTheBodyShownStillSeesTheRoadAhead) {
  for (int bus = 1; bus <= 6; ++bus) {
    const std::string script = std::string(kLevel4) + "pref-set CurrentVehicle " + std::to_string(bus) +
                               "\nscene 3\nwait 0.5\n"
                               "set /Level04/Route/Stop1/Marker.MeshRenderer.color 0 0 1 1\n"
                               "call LevelManager.FrontCamera\nwait 0.5";
    const GameShot shot = shootGame("front-bus" + std::to_string(bus), script);
    ASSERT_TRUE(shot.failure.empty()) << shot.failure;
    EXPECT_GT(share(shot.png.image, {480, 300, 800, 460}, pureBlue), 0) << "bus " << bus << ": the stop ahead";
  }
}

TEST(BusLookTest, TheCabinSteeringWheelTurnsWithTheSteering) {
  const GameShot ahead = cabinShot("cabin-ahead", "drive 0.2 0 0\n");
  const GameShot right = cabinShot("cabin-right", "drive 0.2 0.3 0\n");
  ASSERT_TRUE(ahead.failure.empty()) << ahead.failure;
  ASSERT_TRUE(right.failure.empty()) << right.failure;
  // The painted bar is the top of the rim: steering right carries it to the right.
  const Region wheel{300, 400, 980, 720};
  const double before = meanColumn(ahead.png.image, wheel, cyan);
  const double after = meanColumn(right.png.image, wheel, cyan);
  ASSERT_GT(before, 0);
  ASSERT_GT(after, 0);
  EXPECT_GT(after, before + 40) << "the rim's top moved right on screen";
}

TEST(BusLookTest, TheTailLampsLightUnderTheBrake) {
  const std::string drive =
      std::string(kLevel4) + "pref-set CurrentVehicle 1\nscene 3\nwait 0.5\ndrive 1 0 0\nwait 2\n";
  const GameShot rolling = shootGame("lamps-off", drive + "drive 0 0 0\nwait 0.2");
  const GameShot braking = shootGame("lamps-on", drive + "drive 0 0 1\nwait 0.2");
  ASSERT_TRUE(rolling.failure.empty()) << rolling.failure;
  ASSERT_TRUE(braking.failure.empty()) << braking.failure;
  const Region rear{480, 380, 800, 640};
  EXPECT_GT(share(rolling.png.image, rear, lampRed), 0.002) << "the lamps show while rolling";
  EXPECT_GT(share(braking.png.image, rear, lampRed), 0.002) << "and under the brake";
  EXPECT_GT(lampBrightness(braking.png.image, rear), 1.5 * lampBrightness(rolling.png.image, rear))
      << "far brighter under the brake";
}

}  // namespace
