// Every bus from the chase camera at level 4's start: the road ahead shows, with the first
// stop's marker (painted a colour nothing else has, for the test) in the upper half.
#include <gtest/gtest.h>

#include <string>

#include "GameShots.h"

using namespace test;

namespace {

bool magenta(Rgb p) { return p.r > 120 && p.b > 120 && p.g < 80; }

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
  }
}

}  // namespace
