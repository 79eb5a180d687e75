// The game itself under a display: the sandbox driven for a few seconds, then a screenshot that
// must show the town, the bus and the driving interface.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "GameShots.h"
#include "TestDisplay.h"
#include "scenes/UiKit.h"

using namespace test;

namespace {

bool yellowish(Rgb p) { return p.r > 150 && p.g > 110 && p.b < 60 && p.r > p.b + 100; }

}  // namespace

TEST(GameWindowTest, DrivingTheSandboxShowsTheTownTheBusAndTheControls) {
  const GameShot shot = shootGame("sandbox", "scene sandbox\ndrive 1 0 0\nwait 3\ndrive-release");
  ASSERT_TRUE(shot.failure.empty()) << shot.failure;
  const eng::PixelImage& img = shot.png.image;
  ASSERT_EQ(img.width, 1280);
  ASSERT_EQ(img.height, 720);
  // The 3D view: sky, ground, road and buildings in many shades, and the bus ahead.
  const Region view{300, 150, 850, 550};
  EXPECT_GT(distinctColours(img, view), 20u);
  EXPECT_GT(share(img, view, yellowish), 0.05) << "the bus is in view";
  // The interface: the gas pedal is painted in the control colour at the bottom right.
  const Region gas{1165, 520, 1255, 580};
  EXPECT_GT(share(img, gas, near(kit::kCalm, 6)), 0.8);
}

TEST(GameWindowTest, ASceneNumberPastTheIntRangeIsAnUnknownSceneNotACrash) {
  std::string why;
  ASSERT_TRUE(ensureDisplay(why)) << why;
  const auto dir = std::filesystem::temp_directory_path() / ("busline-scene-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::string out = (dir / "out.txt").string();
  const std::string cmd = std::string(BUSLINE_BINARY) + " --scene 99999999999 --data-dir " + (dir / "data").string() +
                          " > " + out + " 2>&1";
  const int status = std::system(cmd.c_str());
  std::ifstream in(out);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_TRUE(WIFEXITED(status)) << text;
  EXPECT_EQ(WEXITSTATUS(status), 2) << text;
  EXPECT_NE(text.find("99999999999"), std::string::npos) << "the unknown scene is named: " << text;
  std::filesystem::remove_all(dir);
}
