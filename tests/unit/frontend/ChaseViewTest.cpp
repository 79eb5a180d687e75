// Every bus from the chase camera at level 4's start: the road ahead shows, with the first
// stop's marker (painted a colour nothing else has, for the test) in the upper half, and the
// bus itself in its own paint below it.
#include <gtest/gtest.h>

#include <string>

#include "GameShots.h"

using namespace test;

namespace {

bool magenta(Rgb p) { return p.r > 120 && p.b > 120 && p.g < 80; }

// Each bus's paint, lit or in shade: the channels it is made of lead the others by far.
bool yellow(Rgb p) { return p.r > 60 && p.g > p.r / 2 && p.b * 3 < p.g; }
bool blue(Rgb p) { return p.b > 60 && p.b * 10 > p.r * 16 && p.b * 4 > p.g * 5; }
bool red(Rgb p) { return p.r > 60 && p.g * 3 < p.r && p.b * 3 < p.r; }
bool green(Rgb p) { return p.g > 60 && p.g * 10 > p.r * 18 && p.g * 10 > p.b * 13; }
constexpr bool (*kPaint[6])(Rgb) = {yellow, blue, red, yellow, red, green};

TEST(ChaseViewTest, EveryBusLeavesTheRoadAheadInView) {
  for (int bus = 1; bus <= 6; ++bus) {
    const GameShot shot = shootGame("chase-bus" + std::to_string(bus),
                                    "pref-set Mode 1\npref-set FirstTime 0\npref-set CurrentVehicle " + std::to_string(bus) +
                                        "\nset MainManager.levelIndex 4\nscene 3\n"
                                        "set /Level04/Route/Stop1/Marker.MeshRenderer.color 1 0 1 1\nwait 1.5");
    ASSERT_TRUE(shot.failure.empty()) << shot.failure;
    const eng::PixelImage& img = shot.png.image;
    const Region upperMiddle{320, 80, 960, img.height / 2};
    const Region lowerHalf{0, img.height / 2, img.width, img.height};
    EXPECT_GT(share(img, upperMiddle, magenta), 0.0001) << "bus " << bus << ": the stop marker shows ahead";
    EXPECT_EQ(share(img, lowerHalf, magenta), 0) << "bus " << bus << ": nothing of the marker below the middle";
    EXPECT_GT(share(img, {500, 300, 780, 600}, kPaint[bus - 1]), 0.15) << "bus " << bus << " in its own paint";
  }
}

}  // namespace
