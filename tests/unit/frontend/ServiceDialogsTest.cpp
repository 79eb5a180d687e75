// The simulated services' dialogs in the game's own frames: the consent form and the rating
// prompt are drawn over the dimmed gameplay scene, panel and buttons where a player taps them.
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

constexpr eng::Color kPanel{0.96f, 0.96f, 0.97f, 1};
constexpr eng::Color kAcceptBlue{0.10f, 0.45f, 0.85f, 1};
constexpr eng::Color kDeclineGrey{0.78f, 0.80f, 0.84f, 1};

bool dimmed(Rgb p) { return p.r < 110 && p.g < 110 && p.b < 110; }

// Runs `script` (which opens a dialog) in the gameplay scene and returns its screenshot.
eng::PixelImage shoot(const std::string& name, const std::string& script) {
  const auto dir = std::filesystem::temp_directory_path() / ("busline-dialog-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::string png = (dir / (name + ".png")).string();
  const std::string file = (dir / (name + ".scn")).string();
  std::ofstream(file) << "scene 3\nframes 2\n" << script << "frames 2\nscreenshot \"" << png << "\"\n";
  const std::string cmd = std::string(BUSLINE_BINARY) + " --script " + file + " --data-dir " +
                          (dir / ("data-" + name)).string() + " > " + (dir / (name + ".txt")).string() + " 2>&1";
  const int status = std::system(cmd.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the game run failed; see " << dir / (name + ".txt");
  const LoadedPng shot = loadPng(png);
  EXPECT_TRUE(shot.ok) << png;
  if (!std::getenv("BUSLINE_KEEP_SCREENSHOTS")) std::filesystem::remove_all(dir);
  return shot.image;
}

// The dialog's panel in the middle, its accept button at the lower right, the other at the
// lower left, and the game behind it dimmed.
void expectDialog(const eng::PixelImage& img) {
  ASSERT_EQ(img.width, 1280);
  ASSERT_EQ(img.height, 720);
  EXPECT_GT(share(img, {330, 200, 950, 240}, near(kPanel, 4)), 0.6) << "the panel's top";
  EXPECT_GT(share(img, {660, 438, 700, 492}, near(kAcceptBlue, 4)), 0.9) << "the accept button";
  EXPECT_GT(share(img, {410, 438, 450, 492}, near(kDeclineGrey, 4)), 0.9) << "the other button";
  // The title and the message are written on the panel: more than its one colour there.
  EXPECT_GT(distinctColours(img, {340, 240, 940, 400}), 8u) << "the panel's text";
  EXPECT_GT(share(img, {20, 20, 300, 170}, dimmed), 0.95) << "the game behind is dimmed";
}

}  // namespace

TEST(ServiceDialogsTest, TheConsentFormIsADialogOverTheGame) {
  std::string why;
  ASSERT_TRUE(ensureDisplay(why)) << why;
  expectDialog(shoot("consent", "consent required\ncall GDPR.CreateGdprMessage\n"));
}

TEST(ServiceDialogsTest, TheRatingPromptIsADialogOverTheGame) {
  std::string why;
  ASSERT_TRUE(ensureDisplay(why)) << why;
  expectDialog(shoot("review", "review show\ncall InGameReviewsManager.ShowInAPPReview\n"));
}
