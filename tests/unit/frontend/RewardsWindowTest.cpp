// The rewards panels under a display: the wheel drawn as coloured sectors that turn, and the
// daily screen with today's card highlighted and the claimed one marked.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "FrameAnalysis.h"
#include "TestDisplay.h"

using namespace test;

namespace {

// Colours of the authored sectors (red, blue, yellow, purple, green, orange, teal, pink).
const eng::Color kSectorColours[] = {{0.91f, 0.30f, 0.24f, 1}, {0.20f, 0.60f, 0.86f, 1}, {0.95f, 0.77f, 0.06f, 1},
                                     {0.61f, 0.35f, 0.71f, 1}, {0.18f, 0.80f, 0.44f, 1}, {0.90f, 0.49f, 0.13f, 1},
                                     {0.10f, 0.74f, 0.61f, 1}, {0.93f, 0.35f, 0.55f, 1}};
// The same card is looked for in this colour before the claim and in the next one after it.
const eng::Color kTodayCard{0.98f, 0.70f, 0.12f, 1};
const eng::Color kTakenTodayCard{0.35f, 0.70f, 0.40f, 1};

// Each test writes a script, runs the game binary on it as a child process and judges the
// screenshots it leaves in `dir`.
class RewardsWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    ASSERT_TRUE(ensureDisplay(why)) << why;
    // The process id keeps test processes running side by side out of each other's files.
    dir = std::filesystem::temp_directory_path() / ("busline-rewards-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    if (!std::getenv("BUSLINE_KEEP_SCREENSHOTS")) std::filesystem::remove_all(dir);
  }
  std::string png(const char* name) const { return (dir / name).string(); }
  void run(const std::string& lines) const {
    const std::string script = (dir / "run.scn").string();
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before the game reads it.
    std::ofstream(script) << lines;
    const std::string cmd = std::string(BUSLINE_BINARY) + " --script " + script + " --data-dir " +
                            (dir / "data").string() + " > " + (dir / "out.txt").string() + " 2>&1";
    const int status = std::system(cmd.c_str());
    // The exit code means something only after a normal exit, hence the order. A failure here
    // returns from run() alone; the test goes on to load its pictures.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the game run failed; see " << dir / "out.txt";
  }
  // ASSERT cannot be used in a function that returns a value, so a failed load is recorded and the
  // image is returned anyway.
  static eng::PixelImage load(const std::string& path) {
    LoadedPng shot = loadPng(path);
    EXPECT_TRUE(shot.ok) << path;
    return shot.image;
  }
  std::filesystem::path dir;
};

}  // namespace

TEST_F(RewardsWindowTest, TheWheelShowsItsSectorsAndTurns) {
  run("scene rewards\nframes 2\nscreenshot \"" + png("rest.png") + "\"\ntap /RewardsCanvas/SpinPanel/FreeTurnButton\n" +
      "wait 1.5\nscreenshot \"" + png("spin.png") + "\"\n");
  const eng::PixelImage rest = load(png("rest.png")), spin = load(png("spin.png"));
  // The regions below are fixed pixel positions, which hold for this width only.
  ASSERT_EQ(spin.width, 1280);
  const Region wheel{200, 130, 640, 610};  // inside the rim, around the hub
  for (const eng::Color& c : kSectorColours) {
    EXPECT_GT(share(spin, wheel, near(c, 6)), 0.04) << "a sector of colour " << c.r << " " << c.g << " " << c.b;
  }
  // The same small patch of the wheel shows another sector once it has turned.
  const Region patch{400, 180, 420, 200};
  bool changed = false;
  // A colour owns the patch when it fills over 90% of it. Red at rest and blue after the spin
  // differ for both colours; a patch straddling two sectors has no owner, which also counts as a
  // change if it had one before.
  for (const eng::Color& c : kSectorColours)
    if ((share(rest, patch, near(c, 6)) > 0.9) != (share(spin, patch, near(c, 6)) > 0.9)) changed = true;
  EXPECT_TRUE(changed) << "the wheel has not turned";
}

TEST_F(RewardsWindowTest, TheDailyScreenHighlightsTodayAndMarksTheClaim) {
  run("scene rewards\ntap /RewardsCanvas/DailyTab\nframes 2\nscreenshot \"" + png("due.png") + "\"\n" +
      "tap /RewardsCanvas/DailyRewardsPanel/ClaimButton\ntap /RewardsCanvas/DailyRewardsPanel/PrizeMessage/ClaimReward\n" +
      "frames 2\nscreenshot \"" + png("claimed.png") + "\"\n");
  // Read in both pictures, so the change of colour is seen on one and the same card.
  const Region day1{75, 190, 210, 370};
  EXPECT_GT(share(load(png("due.png")), day1, near(kTodayCard, 6)), 0.5);
  EXPECT_GT(share(load(png("claimed.png")), day1, near(kTakenTodayCard, 6)), 0.5);
}
