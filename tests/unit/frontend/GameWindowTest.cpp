// The game itself under a display: the sandbox driven for a few seconds, then a screenshot that
// must show the town, the bus and the driving interface.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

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

// A run in the window, recorded from its start and ended as the desktop ends it, replays headless
// as the same play: the scene it opened with is in the record.
TEST(GameWindowTest, ARecordOfAWindowedRunReplaysAsTheSamePlay) {
  std::string why;
  ASSERT_TRUE(ensureDisplay(why)) << why;
  const auto dir = std::filesystem::temp_directory_path() / ("busline-window-record-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::string record = (dir / "play.rec").string();
  const std::string data = (dir / "data").string();
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const int quiet = open("/dev/null", O_WRONLY);
    dup2(quiet, STDOUT_FILENO);
    dup2(quiet, STDERR_FILENO);
    execl(BUSLINE_BINARY, BUSLINE_BINARY, "--scene", "menu", "--data-dir", data.c_str(), "--record", record.c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  std::this_thread::sleep_for(std::chrono::seconds(3));
  kill(child, SIGTERM);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the game ended with status " << status;
  const std::string out = (dir / "replay.txt").string();
  const int replayed = std::system((std::string(BUSLINE_BINARY) + " --replay " + record + " > " + out + " 2>&1").c_str());
  std::ifstream in(out);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_TRUE(WIFEXITED(replayed) && WEXITSTATUS(replayed) == 0) << text;
  EXPECT_NE(text.find("replay: the same play"), std::string::npos) << text;
  std::filesystem::remove_all(dir);
}
